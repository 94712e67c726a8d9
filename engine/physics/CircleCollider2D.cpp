/*
 * Describes a circle collider to the physics code as a scaled center and one radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace kp {

const ClassInfo& CircleCollider2D::StaticClass() {
    static const ClassInfo info("CircleCollider2D", {
                                                        KP_OP(CircleCollider2D, SetEnabled),
                                                        KP_OP(CircleCollider2D, SetIsTrigger),
                                                        KP_OP(CircleCollider2D, SetRadius),
                                                        KP_OP(CircleCollider2D, SetOffset),
                                                    });
    return info;
}

Collider2D::Shape CircleCollider2D::Describe(Vector2 scale) const {
    Shape s;
    s.circle = true;
    s.center = {offset.x * scale.x, offset.y * scale.y};
    // The shape stays a circle under uneven scale, and signs are dropped: radius 0.5 under scale
    // (2, -3) gives 1.5. The center still scales separately on each axis.
    s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

}  // namespace kp
