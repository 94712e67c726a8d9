/*
 * Turns anchors, pivot, size and anchored position into the Transform's local x and y, and reads
 * moves made through the Transform back into the anchored position. The two directions share a
 * record of the last write: the value, the reference point and the parent. A move has to be picked
 * up before the next write, which would otherwise overwrite it. Setters place this element alone,
 * while Refresh lays out the chain from the top down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKind.h"

namespace kp {
namespace {
float Blend(float a, float b, float t) { return a + (b - a) * t; }

// A root canvas's rectangle, or null when `g` holds none.
const Canvas* RootCanvasOn(const GameObject& g) {
    const Canvas* c = g.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

Vector2 RectTransform::anchoredPosition() {
    PickUpTransformMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Has to run before the anchors change: the first pickup measures the Transform's position
    // from the old anchors, so the element then moves with the new ones.
    PickUpTransformMove();
    anchorMin_ = min;
    anchorMax_ = max;
    WriteLocal();
}

void RectTransform::SetPivot(Vector2 v) {
    PickUpTransformMove();
    pivot_ = v;
    WriteLocal();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    PickUpTransformMove();
    sizeDelta_ = v;
    WriteLocal();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // No pickup here, since the new value replaces whatever a move would have given.
    anchoredPosition_ = v;
    WriteLocal();
}

void RectTransform::Set(Vector2 min, Vector2 max, Vector2 pivot, Vector2 position, Vector2 size) {
    anchorMin_ = min;
    anchorMax_ = max;
    pivot_ = pivot;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    WriteLocal();
}

void RectTransform::SetCentred(Vector2 position, Vector2 size) {
    Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Rect RectTransform::rect() {
    if (const Canvas* c = RootCanvasOn(*gameObject())) return c->rect();
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // Anchors 0 to 1 in an 800 wide parent with sizeDelta -20 give 780; with pivot 0.5 the
    // rectangle then starts at x = -390.
    const float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect RectTransform::ParentRect() {
    Transform* parent = transform()->parent();
    // Without a parent rectangle the result is empty, so anchors have no effect and positions
    // count from the parent's origin.
    if (!parent) return {};
    GameObject& pg = *parent->gameObject();
    if (const Canvas* c = RootCanvasOn(pg)) return c->rect();
    if (RectTransform* rt = pg.GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Vector2 RectTransform::Reference(const Rect& p) const {
    // For a parent from x = -400, 800 wide, with anchors 0.25 and 0.75 and pivot 0, the blend is
    // 0.25 and the reference x is -200.
    return {p.x + p.width * Blend(anchorMin_.x, anchorMax_.x, pivot_.x),
            p.y + p.height * Blend(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::PickUpTransformMove(const Rect& parentRect) {
    const Vector3 local = transform()->localPosition();
    if (!wrote_ || transform()->parent() != writtenParent_) {
        // Until this component places the element, and after a move to another parent, the
        // Transform's local position stands.
        writtenParent_ = transform()->parent();
        lastReference_ = Reference(parentRect);
        anchoredPosition_ = local.xy() - lastReference_;
        written_ = local.xy();
        wrote_ = true;
        return;
    }
    // written_ holds the very values given to the Transform, so any difference is a move. It is
    // measured from the old reference, so that a parent resized since the last write isn't taken
    // for one: with reference -200, a move to -150 makes the anchored x 50.
    if (local.x != written_.x || local.y != written_.y) {
        anchoredPosition_ = local.xy() - lastReference_;
        written_ = local.xy();
    }
}

void RectTransform::WriteLocal(const Rect& parentRect) {
    const Vector2 ref = Reference(parentRect);
    Vector3 local = transform()->localPosition();
    local.x = ref.x + anchoredPosition_.x;
    local.y = ref.y + anchoredPosition_.y;
    transform()->SetLocalPosition(local);
    written_ = local.xy();
    lastReference_ = ref;
    writtenParent_ = transform()->parent();
    wrote_ = true;
}

Rect RectTransform::Refresh() {
    // One walk up, then lay out from the top: each level's rectangle is its child's parent
    // rectangle, and world placement needs the parents placed first.
    struct Level {
        GameObject* object;
        RectTransform* rt;
        const Canvas* canvas;
    };
    Level levels[kMaxDepth];
    int n = 0;
    const Canvas* root = nullptr;
    for (Transform* t = transform(); t && n < kMaxDepth; t = t->parent()) {
        GameObject* g = t->gameObject();
        Level level{g, nullptr, nullptr};
        for (const auto& c : g->components()) {
            if (c->IsDestroyRequested()) continue;
            const std::uint8_t kind = UiKind::Of(*c);
            if ((kind & UiKind::kRectTransform) && !level.rt)
                level.rt = static_cast<RectTransform*>(c.get());
            else if ((kind & UiKind::kCanvas) && !level.canvas)
                level.canvas = static_cast<const Canvas*>(c.get());
        }
        // Higher canvases replace lower ones, so root ends as the topmost canvas within kMaxDepth
        // levels.
        if (level.canvas) root = level.canvas;
        levels[n++] = level;
    }
    // Applied before the loop below, which starts from the root's rectangle.
    if (root) const_cast<Canvas*>(root)->Apply();
    bool parentHasRect = false;
    Rect parentRect{};
    for (int i = n - 1; i >= 0; --i) {
        const Level& level = levels[i];
        Rect own{};
        bool hasRect = true;
        // Only the root canvas supplies its own rectangle; an object with a nested canvas is laid
        // out by its RectTransform like the rest.
        if (level.canvas && level.canvas == root) {
            own = root->rect();
        } else if (level.rt) {
            const Rect parent = parentHasRect ? parentRect : Rect{};
            level.rt->PickUpTransformMove(parent);
            level.rt->WriteLocal(parent);
            own = level.rt->RectIn(parent);
        } else {
            hasRect = false;
        }
        parentHasRect = hasRect;
        parentRect = own;
    }
    // Level 0 is this element and is laid out last, so parentRect now holds its own rectangle.
    return parentRect;
}

Rect RectTransform::GetWorldCorners(Vector3 out[4]) {
    const Rect r = Refresh();
    // The placement is affine: an origin and two axes give every corner.
    const Transform* t = transform();
    const Vector3 o = t->TransformPoint({0, 0, 0});
    const Vector3 ax = t->TransformPoint({1, 0, 0}) - o, ay = t->TransformPoint({0, 1, 0}) - o;
    auto at = [&](float x, float y) { return o + ax * x + ay * y; };
    out[0] = at(r.x, r.y);
    out[1] = at(r.x, r.y + r.height);
    out[2] = at(r.x + r.width, r.y + r.height);
    out[3] = at(r.x + r.width, r.y);
    return r;
}

}  // namespace kp
