#pragma once
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace kp {

// Where world things land on the screen for a draw: through the context's camera, or, in a
// scene without one, as a default camera at the origin (5 units from centre to top) would.
class ScreenPlacement {
public:
    explicit ScreenPlacement(const DrawContext& context);
    Vector2 Point(Vector3 world) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // A world-sized box centred on a world point, in screen pixels.
    Rect Box(Vector3 centre, Vector2 worldSize) const;

private:
    const DrawContext& context_;
    float pixelsPerUnit_ = 1.f;
};

}  // namespace kp
