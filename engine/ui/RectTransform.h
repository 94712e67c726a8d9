// ui: the rectangle of a UI element inside its parent's rectangle.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kp {

class Canvas;
class Transform;

// Sits next to the object's Transform. The element's size is the parent's size times
// (anchorMax - anchorMin) plus sizeDelta; its pivot sits anchoredPosition away from the anchor
// point (the anchors' corners blended by the pivot). The Transform keeps the element's local
// position: Refresh writes it from the anchors, and a move made through the Transform (say
// transform()->SetPosition while dragging) is read back into anchoredPosition, so both ways of
// placing an element stay consistent when the parent's size changes; after a move to another
// parent the Transform's local position is kept. localScale and the
// rotation of the Transform apply as usual.
class RectTransform : public Component {
public:
    // Deeper trees are laid out from this many levels up (scenes nest a dozen at most).
    static constexpr int kMaxDepth = 64;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition();
    // Setters keep anchoredPosition and sizeDelta; the element moves with its new anchors.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Anchors, pivot, position and size in one call (a builder's usual need).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Fixed size centred on a point of the parent: anchors and pivot at (0.5, 0.5).
    void SetCentred(Vector2 anchoredPosition, Vector2 size);

    // The element's rectangle in its own local units, relative to its pivot.
    Rect rect();
    // The nearest canvas above (or on) this element, or null.
    Canvas* canvas() const;

    // Lays out the parent chain from the canvas down to this element; returns rect().
    Rect Refresh();
    // The four corners of rect() in world space (bottom left, top left, top right, bottom
    // right), after Refresh; returns rect().
    Rect GetWorldCorners(Vector3 out[4]);

private:
    Vector2 Reference(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    Rect ParentRect();
    void PickUpTransformMove() { PickUpTransformMove(ParentRect()); }
    void PickUpTransformMove(const Rect& parentRect);
    void WriteLocal() { WriteLocal(ParentRect()); }
    void WriteLocal(const Rect& parentRect);

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    Vector2 anchoredPosition_{};
    Vector2 lastReference_{};
    Vector2 written_{};                         // the local x, y this component last wrote
    const Transform* writtenParent_ = nullptr;  // the parent lastReference_ belongs to
    bool wrote_ = false;
};

}  // namespace kp
