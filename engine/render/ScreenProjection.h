#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace kp {

class Camera;
class Transform;
struct DrawContext;

// Where world things land in screen pixels of one camera's view. The camera's mapping is
// affine, so it is sampled once and then applied without going back to the camera.
class ScreenProjection {
public:
    explicit ScreenProjection(const Camera& camera);

    Vector2 Point(Vector3 world) const {
        return {origin_.x + world.x * pixelsPerUnit_, origin_.y + world.y * pixelsPerUnit_};
    }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    struct Placement {
        Rect rect;             // screen pixels, before rotation
        float rotation = 0.f;  // degrees in [0, 360), counter-clockwise
        bool flipX = false;    // a mirroring scale or turn shows as a flip, never a negative size
        bool flipY = false;
    };
    // A box of `size` world units centred on the transform's world position, scaled and
    // turned with it (a half turn about y mirrors, as it does in a 3D engine viewed from the
    // front). False when the result is not finite.
    bool Place(const Transform& transform, Vector2 size, Placement& out) const;

    // The context's mapping, or one made in `local` when a caller built the context without
    // it; null without a camera.
    static const ScreenProjection* For(const DrawContext& context, std::optional<ScreenProjection>& local);

    // The axis-aligned world box that such a box covers.
    static Bounds WorldBounds(const Transform& transform, Vector2 size);

private:
    Vector2 origin_;  // screen point of the world origin
    float pixelsPerUnit_ = 0.f;
};

}  // namespace kp
