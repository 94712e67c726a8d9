#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace kp {
namespace {
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Every canvas from the graphic up to its root is enabled.
bool CanvasesLive(const Canvas& nearest) {
    for (const Transform* t = nearest.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}
}  // namespace

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor() const {
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    c.a *= CanvasGroup::AlphaOf(*gameObject());
    return c;
}

int Graphic::DrawLayerOf() const {
    const Canvas* c = canvas();
    if (!c) return 0;
    const int order = c->effectiveSortingOrder();
    return c->drawsAsOverlay() ? DrawLayer::kOverlayBase + order : order;
}

bool Graphic::TakesPointerAt(Vector2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    Canvas* c = canvas();
    if (!rt || !c || !CanvasesLive(*c) || !CanvasGroup::BlocksRaycastsAt(*gameObject())) return false;
    rt->Refresh();
    const Vector3 world = c->rootCanvas()->ScreenToWorld(screen);
    const Vector3 local = transform()->InverseTransformPoint(world);
    return rt->rect().Contains(local.xy());
}

std::optional<Graphic::Placement> Graphic::Place() const {
    RectTransform* rt = rectTransform();
    Canvas* c = canvas();
    if (!rt || !c) return std::nullopt;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Canvas* root = c->rootCanvas();
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = root->WorldToScreen(corners[i]);
    const Vector2 bottom = s[3] - s[0], left = s[1] - s[0];
    const Vector2 centre = (s[0] + s[2]) * 0.5f;
    Placement p;
    const float w = bottom.Magnitude(), h = left.Magnitude();
    p.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // A mirrored element (a negative scale) draws flipped; its bottom edge then runs backwards.
    const bool mirrored = Cross(bottom, left) < 0.f;
    const Vector2 along = mirrored ? -bottom : bottom;
    p.flipX = mirrored;
    p.rotation = w > 0.f ? std::atan2(along.y, along.x) * Mathf::Rad2Deg : 0.f;
    if (std::fabs(p.rotation) < 1e-3f) p.rotation = 0.f;
    const Vector2 unit = root->WorldToScreen(transform()->TransformPoint({0, 1, 0})) -
                         root->WorldToScreen(transform()->TransformPoint({0, 0, 0}));
    p.pixelsPerUnit = unit.Magnitude();
    return p;
}

void Graphic::Awake() {
    // Every graphic lays out through a rectangle; one added without it gets the default.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::Draw(DrawContext& context) {
    if (!isActiveAndEnabled()) return;
    const Canvas* c = canvas();
    if (!c || !CanvasesLive(*c)) return;
    const Color drawColor = DrawColor();
    if (drawColor.a <= 0.f) return;
    const std::optional<Placement> p = Place();
    if (!p) return;
    DrawItem item;
    item.rect = p->rect;
    item.rotation = p->rotation;
    item.flipX = p->flipX;
    item.color = drawColor;
    item.layer = DrawLayerOf();
    item.order = context.sequence;
    item.source = context.source.empty() ? gameObject()->Path() : context.source;
    Fill(context, item, *p);
}

}  // namespace kp
