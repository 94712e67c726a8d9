/*
 * Works out where a canvas element lands on screen, which colour and layer it draws with, and
 * whether a pointer hits it. Drawing and hit testing both read the chain of canvases and groups
 * above the object, then refresh the layout before using the transform. Draw fills the common part
 * of a draw item and leaves the rest to the subclass's Fill, which may refuse it.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChain.h"
#include "engine/ui/UiKind.h"

namespace kp {
namespace {
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Needs chain.sorting to be set whenever chain.root is. A clamped order of 3 gives kOverlayBase +
// 3 on an overlay canvas and plain 3 on a camera canvas.
int LayerFor(const UiChain& chain) {
    if (!chain.root) return 0;
    const int order = chain.sorting->clampedSortingOrder();
    return chain.root->drawsAsOverlay() ? DrawLayer::kOverlayBase + order : order;
}
}  // namespace

RectTransform* Graphic::rectTransform() const {
    // A component already asked to go is skipped, so callers must handle null even though Awake
    // adds a rectangle.
    for (const auto& c : gameObject()->components())
        if ((UiKind::Of(*c) & UiKind::kRectTransform) && !c->IsDestroyRequested())
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor() const { return ColorWith(UiChain::Of(*gameObject()).alpha); }

Color Graphic::ColorWith(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

int Graphic::DrawLayerOf() const { return LayerFor(UiChain::Of(*gameObject())); }

bool Graphic::TakesPointerAt(Vector2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const UiChain chain = UiChain::Of(*gameObject());
    if (!chain.root || !chain.canvasesEnabled || !chain.blocksRaycasts) return false;
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // Refresh comes before the inverse transform because it writes the local positions which that
    // transform depends on.
    const Rect r = rt->Refresh();
    const Vector3 local = transform()->InverseTransformPoint(chain.root->ScreenToWorld(screen));
    return r.Contains(local.xy());
}

std::optional<Graphic::Placement> Graphic::Place(const Canvas& root) const {
    RectTransform* rt = rectTransform();
    if (!rt) return std::nullopt;
    Vector3 corners[4];
    const Rect local = rt->GetWorldCorners(corners);
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = root.WorldToScreen(corners[i]);
    const Vector2 bottom = s[3] - s[0], left = s[1] - s[0];
    const Vector2 centre = (s[0] + s[2]) * 0.5f;
    Placement p;
    const float w = bottom.Magnitude(), h = left.Magnitude();
    p.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // A mirrored element (a negative scale) draws flipped; its bottom edge then runs backwards.
    const bool mirrored = Cross(bottom, left) < 0.f;
    // With an x scale of -1, a 100 by 50 element has bottom (-100, 0) and left (0, 50): the cross
    // product is -5000, so the edge is turned back to (100, 0), giving rotation 0 and a flip. A y
    // scale of -1 gives a half turn and a flip instead.
    const Vector2 along = mirrored ? -bottom : bottom;
    p.flipX = mirrored;
    p.rotation = w > 0.f ? std::atan2(along.y, along.x) * Mathf::Rad2Deg : 0.f;
    if (std::fabs(p.rotation) < 1e-3f) p.rotation = 0.f;
    // Local units per pixel up the element's side: the left edge over the rectangle's height.
    p.pixelsPerUnit = local.height > 0.f ? h / local.height : root.scaleFactor();
    return p;
}

void Graphic::Awake() {
    // Every graphic lays out through a rectangle; one added without it gets the default.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::Draw(DrawContext& context) {
    if (!isActiveAndEnabled()) return;
    const UiChain chain = UiChain::Of(*gameObject());
    if (!chain.root || !chain.canvasesEnabled) return;
    const Color drawColor = ColorWith(chain.alpha);
    if (drawColor.a <= 0.f) return;
    const std::optional<Placement> p = Place(*chain.root);
    if (!p) return;
    DrawItem& item = context.list.Emplace();
    item.rect = p->rect;
    item.rotation = p->rotation;
    item.flipX = p->flipX;
    item.color = drawColor;
    item.layer = LayerFor(chain);
    item.order = context.sequence;
    if (context.source.empty())
        item.source = gameObject()->Path();
    else
        item.source.assign(context.source);
    // The item already sits last in the list while Fill completes it, so a refusal can drop it
    // with PopBack.
    if (!Fill(item, *p)) context.list.PopBack();
}

}  // namespace kp
