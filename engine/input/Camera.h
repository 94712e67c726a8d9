// input: the orthographic 2D camera and the conversions between screen pixels, viewport
// fractions and world units.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace kp {

// Looks along +z from its transform's world position; the view is orthographicSize world
// units from its centre to the top edge and aspect() times that to the side. Rotation and
// scale of the camera's object are ignored.
//
// Screen points are pixels with (0, 0) at the bottom left; viewport points run from (0, 0) to
// (1, 1). A point's z is a distance along the view: ScreenToWorldPoint gives world
// z = camera z + screen z, and WorldToScreenPoint gives screen z = world z - camera z. So a
// camera at z -10 turns a screen point with z 0 into a world point with z -10: callers that
// want the game plane set z themselves.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first active, enabled camera tagged "MainCamera", else the first active, enabled
    // camera, else null ("first" is the order the cameras came on).
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    float orthographicSize = 5.f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    float depth = 0.f;              // drawing order of several cameras, lowest first
    std::int32_t cullingMask = -1;  // layers drawn, one bit per layer

    // Width over height of the screen.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 Eye() const;
    // World units per screen pixel, kept finite for a zero or negative size.
    float UnitsPerPixel() const;
};

}  // namespace kp
