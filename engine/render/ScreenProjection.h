#pragma once
#include "engine/core/Math.h"

namespace kp {

class Camera;
class Transform;

// Where world things land in screen pixels of one camera's view.
class ScreenProjection {
public:
    explicit ScreenProjection(const Camera& camera);

    Vector2 Point(Vector3 world) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    struct Placement {
        Rect rect;             // screen pixels, before rotation
        float rotation = 0.f;  // degrees, counter-clockwise
        bool flipX = false;    // a negative world scale mirrors instead of giving a negative size
        bool flipY = false;
    };
    // A box of `size` world units centred on the transform's world position, scaled by its
    // world scale and turned by its world z rotation. False when the result is not finite.
    bool Place(const Transform& transform, Vector2 size, Placement& out) const;

private:
    const Camera& camera_;
    float pixelsPerUnit_ = 0.f;
};

}  // namespace kp
