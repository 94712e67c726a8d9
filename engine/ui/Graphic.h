// ui: the base of everything a canvas draws and points at.
#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"
#include "engine/render/Drawable.h"

namespace kp {

class Canvas;
class RectTransform;

// Draws into its RectTransform's rectangle under the nearest canvas. The draw layer is
// DrawLayer::kOverlayBase + the canvas's sorting order for overlay canvases and the sorting
// order itself for camera canvases; the order within a layer is the hierarchy sequence.
class Graphic : public Behaviour, public Drawable {
public:
    Color color = Color::White();
    // Off: pointers pass through this graphic to whatever lies below.
    bool raycastTarget = true;

    // A multiplier on color set by selectables for press feedback, apart from color itself.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // color x tint x the alpha of the canvas groups above.
    Color DrawColor() const;
    // Would take a pointer at this screen point: active, enabled, raycastTarget, every canvas
    // group above blocks raycasts, the canvas is enabled and the point is inside the rectangle.
    bool TakesPointerAt(Vector2 screen) const;
    // The draw layer of this graphic's canvas (see above); 0 without a canvas.
    int DrawLayerOf() const;

    void Awake() override;
    void Draw(DrawContext& context) final;

protected:
    // The unrotated screen rectangle and its rotation, where the element lands now.
    struct Placement {
        Rect rect;
        float rotation = 0.f;
        bool flipX = false;
        float pixelsPerUnit = 1.f;  // screen pixels per local unit (scales font sizes)
    };
    // Completes this graphic's item in the draw list, which comes filled with rect, rotation,
    // colour, layer, order and source; false takes it out again (nothing to draw).
    virtual bool Fill(DrawItem& item, const Placement& placement) = 0;

private:
    std::optional<Placement> Place(const Canvas& root) const;
    Color ColorWith(float groupAlpha) const;
    Color tint_ = Color::White();
};

}  // namespace kp
