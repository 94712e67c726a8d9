// physics: a circle shape.
#pragma once
#include "engine/physics/Collider2D.h"

namespace kp {

class CircleCollider2D : public Collider2D {
    KP_CLASS(CircleCollider2D)
public:
    float radius = 0.5f;
    void SetRadius(float r) { radius = r; }
    void SetOffset(float x, float y) { offset = {x, y}; }

protected:
    // Scaled by the larger of the object's x and y scale.
    Shape Describe(Vector2 scale) const override;
};

}  // namespace kp
