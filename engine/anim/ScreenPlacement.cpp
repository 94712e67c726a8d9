/*
 * Turns world positions and sizes into screen pixels for one draw, using the context's projection
 * if it has one, else its camera, else a fixed default view. The scale is worked out once at
 * construction, and the context is kept by reference, so it must outlive this object.
 */
#include "engine/anim/ScreenPlacement.h"

#include <cmath>

#include "engine/input/Camera.h"
#include "engine/render/ScreenProjection.h"

namespace kp {
namespace {
constexpr float kDefaultOrthographicSize = 5.f;
}

ScreenPlacement::ScreenPlacement(const DrawContext& context) : context_(context) {
    if (context.projection) {
        pixelsPerUnit_ = context.projection->pixelsPerUnit();
    } else if (context.camera) {
        // Measures the scale as the screen distance between two points one world unit apart
        // vertically.
        Vector3 a = context.camera->WorldToScreenPoint({0, 0, 0});
        Vector3 b = context.camera->WorldToScreenPoint({0, 1, 0});
        pixelsPerUnit_ = b.y - a.y;
    } else {
        // A screen 1000 pixels high gives 1000 / 10 = 100 pixels per unit.
        pixelsPerUnit_ = context.screenHeight / (2.f * kDefaultOrthographicSize);
    }
    // Keeps the scale finite and positive for Box and other users.
    if (!std::isfinite(pixelsPerUnit_) || pixelsPerUnit_ <= 0.f) pixelsPerUnit_ = 1.f;
}

Vector2 ScreenPlacement::Point(Vector3 world) const {
    if (context_.projection) return context_.projection->Point(world);
    if (context_.camera) return context_.camera->WorldToScreenPoint(world).xy();
    return {context_.screenWidth * 0.5f + world.x * pixelsPerUnit_,
            context_.screenHeight * 0.5f + world.y * pixelsPerUnit_};
}

Rect ScreenPlacement::Box(Vector3 centre, Vector2 worldSize) const {
    Vector2 c = Point(centre);
    // Mirrored objects pass negative sizes; the box keeps a positive width and height.
    float w = std::fabs(worldSize.x) * pixelsPerUnit_;
    float h = std::fabs(worldSize.y) * pixelsPerUnit_;
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace kp
