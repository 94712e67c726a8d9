#pragma once
#include "engine/core/Math.h"

namespace kp {

// An axis-aligned box in world units.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};  // half the size

    constexpr Vector3 size() const { return extents * 2.f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Inclusive in x and y; z is ignored, as everything 2D lies in one plane.
    constexpr bool Contains(Vector3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace kp
