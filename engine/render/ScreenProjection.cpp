#include "engine/render/ScreenProjection.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Camera.h"

namespace kp {

ScreenProjection::ScreenProjection(const Camera& camera) : camera_(camera) {
    // Measured through the camera itself so that its guards on odd sizes apply here too.
    pixelsPerUnit_ = camera.WorldToScreenPoint({1, 0, 0}).x - camera.WorldToScreenPoint({0, 0, 0}).x;
}

Vector2 ScreenProjection::Point(Vector3 world) const { return camera_.WorldToScreenPoint(world).xy(); }

bool ScreenProjection::Place(const Transform& transform, Vector2 size, Placement& out) const {
    const Vector3 scale = transform.lossyScale();
    const Vector2 centre = Point(transform.position());
    const float w = size.x * scale.x * pixelsPerUnit_;
    const float h = size.y * scale.y * pixelsPerUnit_;
    out.rect = {centre.x - std::fabs(w) * 0.5f, centre.y - std::fabs(h) * 0.5f, std::fabs(w), std::fabs(h)};
    out.flipX = w < 0;
    out.flipY = h < 0;
    out.rotation = transform.rotation().EulerAngles().z;
    return std::isfinite(out.rect.x) && std::isfinite(out.rect.y) && std::isfinite(out.rect.width) &&
           std::isfinite(out.rect.height) && std::isfinite(out.rotation);
}

}  // namespace kp
