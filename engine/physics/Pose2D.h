// physics: turning 3D transform rotations into 2D body angles and back.
#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace kp::pose2d {

// Radians about z.
inline float Angle(const Quaternion& q) {
    if (q.x == 0.f && q.y == 0.f) return 2.f * std::atan2(q.z, q.w);
    return q.EulerAngles().z * Mathf::Deg2Rad;
}

// `current` turned to `radians` about z, keeping any tilt about x and y.
inline Quaternion WithAngle(const Quaternion& current, float radians) {
    if (current.x == 0.f && current.y == 0.f) return {0.f, 0.f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
    Vector3 e = current.EulerAngles();
    return Quaternion::Euler(e.x, e.y, radians * Mathf::Rad2Deg);
}

inline Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D aborts on a non-finite body position or angle.
inline bool Finite(const Vector3& p, const Quaternion& q) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::isfinite(q.w);
}

}  // namespace kp::pose2d
