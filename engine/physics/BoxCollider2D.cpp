/*
 * Describes a box collider to the physics code as a scaled center and half extents.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace kp {

const ClassInfo& BoxCollider2D::StaticClass() {
    static const ClassInfo info("BoxCollider2D", {
                                                     KP_OP(BoxCollider2D, SetEnabled),
                                                     KP_OP(BoxCollider2D, SetIsTrigger),
                                                     KP_OP(BoxCollider2D, SetSize),
                                                     KP_OP(BoxCollider2D, SetOffset),
                                                 });
    return info;
}

Collider2D::Shape BoxCollider2D::Describe(Vector2 scale) const {
    Shape s;
    s.center = {offset.x * scale.x, offset.y * scale.y};
    // A mirrored object has a negative scale, but extents must not be negative: size (2, 1) under
    // scale (-3, 1) gives (3, 0.5). The center keeps its sign.
    s.halfSize = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return s;
}

}  // namespace kp
