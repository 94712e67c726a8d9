/*
 * Converts points between screen pixels, viewport fractions and world units, and picks the main
 * camera. Cameras join the world's CameraList in OnEnable and leave it in OnDisable, and main()
 * searches that list. The screen and world conversions share Eye() and UnitsPerPixel(), so each
 * undoes the other up to rounding, and viewport to world goes through pixels.
 */
#include "engine/input/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/CameraList.h"
#include "engine/input/Screen.h"

namespace kp {
namespace {
constexpr float kMinSize = 1e-4f;
}

Camera* Camera::main() {
    const std::vector<Camera*>& all = allCameras();
    for (Camera* c : all)
        if (c->isActiveAndEnabled() && c->gameObject()->tag == kMainCameraTag) return c;
    for (Camera* c : all)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    static const std::vector<Camera*> none;
    World* w = World::Current();
    // Find does not create the module, so asking before any camera has come on yields the shared
    // empty list.
    const CameraList* list = w ? w->Find<CameraList>() : nullptr;
    return list ? list->cameras() : none;
}

void Camera::OnEnable() { gameObject()->world().Get<CameraList>().Add(this); }

void Camera::OnDisable() {
    // Find rather than Get, so that switching off does not create a list just to remove from it.
    if (CameraList* list = gameObject()->world().Find<CameraList>()) list->Remove(this);
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::Eye() const { return transform() ? transform()->position() : Vector3{}; }

float Camera::UnitsPerPixel() const {
    // A NaN or infinite size also falls back to kMinSize, which keeps WorldToScreenPoint from
    // dividing by zero.
    const float size = std::isfinite(orthographicSize) && orthographicSize > kMinSize ? orthographicSize : kMinSize;
    return 2.f * size / float(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = Eye();
    const float k = UnitsPerPixel();
    // With size 5 and a screen 1000 pixels high, k is 0.01, so screen y 750 lands (750 - 500) *
    // 0.01 = 2.5 units above the eye.
    return {eye.x + (screen.x - Screen::width() * 0.5f) * k, eye.y + (screen.y - Screen::height() * 0.5f) * k,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = Eye();
    const float k = UnitsPerPixel();
    return {(world.x - eye.x) / k + Screen::width() * 0.5f, (world.y - eye.y) / k + Screen::height() * 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / float(Screen::width()), screen.y / float(Screen::height()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * float(Screen::width()), viewport.y * float(Screen::height()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

}  // namespace kp
