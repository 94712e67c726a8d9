#include "engine/render/ScreenProjection.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/render/Drawable.h"

namespace kp {
namespace {

// The object's x and y axes, scaled, as seen on the z = 0 plane from the front.
void Axes(const Transform& t, Vector2& ax, Vector2& ay) {
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    ax = (q * Vector3{1, 0, 0}).xy() * s.x;
    ay = (q * Vector3{0, 1, 0}).xy() * s.y;
}

float Degrees(Vector2 v) {
    float deg = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
    if (deg < 0.f) deg += 360.f;
    return deg >= 360.f ? 0.f : deg;
}

float TurnSize(float deg) { return deg > 180.f ? 360.f - deg : deg; }

}  // namespace

ScreenProjection::ScreenProjection(const Camera& camera) {
    // Sampled through the camera itself so that its guards on odd sizes apply here too.
    const Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
    origin_ = o.xy();
    pixelsPerUnit_ = camera.WorldToScreenPoint({1, 0, 0}).x - o.x;
}

bool ScreenProjection::Place(const Transform& transform, Vector2 size, Placement& out) const {
    Vector2 ax, ay;
    Axes(transform, ax, ay);
    out.flipX = out.flipY = false;
    out.rotation = Degrees(ax);
    if (ax.x * ay.y - ax.y * ay.x < 0.f) {
        // Mirrored: either flip works with its own turn; keep the smaller turn, so a negative
        // x scale reads as flipX and a negative y scale as flipY (flipX on a tie).
        const float withFlipX = Degrees(-ax);
        out.flipX = TurnSize(withFlipX) <= TurnSize(out.rotation);
        out.flipY = !out.flipX;
        if (out.flipX) out.rotation = withFlipX;
    }
    const float w = ax.Magnitude() * std::fabs(size.x) * pixelsPerUnit_;
    const float h = ay.Magnitude() * std::fabs(size.y) * pixelsPerUnit_;
    const Vector2 centre = Point(transform.position());
    out.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    return std::isfinite(out.rect.x) && std::isfinite(out.rect.y) && std::isfinite(w) && std::isfinite(h) &&
           std::isfinite(out.rotation);
}

const ScreenProjection* ScreenProjection::For(const DrawContext& context, std::optional<ScreenProjection>& local) {
    if (context.projection) return context.projection;
    if (!context.camera) return nullptr;
    local.emplace(*context.camera);
    return &*local;
}

Bounds ScreenProjection::WorldBounds(const Transform& transform, Vector2 size) {
    Vector2 ax, ay;
    Axes(transform, ax, ay);
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    return {transform.position(),
            {std::fabs(ax.x) * hx + std::fabs(ay.x) * hy, std::fabs(ax.y) * hx + std::fabs(ay.y) * hy, 0.f}};
}

}  // namespace kp
