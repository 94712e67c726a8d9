/*
 * Computes the vector, rotation and colour results that need a square root, trigonometry or
 * clamping. Angles enter and leave in degrees and are halved in radians to build quaternions.
 * Euler and EulerAngles must keep the same y, x, z product order, or a round trip would give
 * another rotation.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace kp {

Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    // At or below this length the direction is mostly rounding noise, so the result is zero
    // instead of a huge or undefined quotient.
    return m > 1e-5f ? *this / m : Vector2{};
}

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // Within reach the target itself is returned, so steps land exactly and never overshoot: from
    // 0 to 10 by 3 gives 3, 6, 9, 10. The zero test keeps a negative maxDelta from dividing by
    // zero.
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotation about z first, then x, then y: q = qy * qx * qz.
    auto axis = [](float deg, float ax, float ay, float az) {
        float h = deg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return Quaternion{ax * s, ay * s, az * s, std::cos(h)};
    };
    return axis(yDeg, 0, 1, 0) * axis(xDeg, 1, 0, 0) * axis(zDeg, 0, 0, 1);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return Quaternion{n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Expanded form of q * v * inverse(q), which holds only for a unit quaternion.
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

namespace {
float Wrap360(float deg) {
    float r = Mathf::Repeat(deg, 360.f);
    // Values a hair from either end become 0, so a tiny negative angle doesn't read as almost 360;
    // -90 gives 270.
    if (r >= 360.f - 1e-4f) r = 0.f;
    if (std::fabs(r) < 1e-4f) r = 0.f;
    return r;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): matrix of yxz order, solved for x first.
    Quaternion q = Normalized();
    float sinX = 2.f * (q.w * q.x - q.y * q.z);
    sinX = Mathf::Clamp(sinX, -1.f, 1.f);
    float ex, ey, ez;
    // Near x = ±90 the y and z turns share one axis and can't be told apart, so y takes both:
    // Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.f, sinX);
        ey = std::atan2(2.f * (q.w * q.y - q.x * q.z), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ez = 0.f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the min keeps rounding from
    // pushing acos outside its domain.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.f * std::acos(std::min(d, 1.f)) * Mathf::Rad2Deg;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color32 Color32::From(Color c) {
    // Clamps before rounding, since a value outside 0..1 would wrap in eight bits; 0.5 gives
    // 127.5, stored as 128.
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace kp
