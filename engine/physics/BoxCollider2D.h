// physics: a rectangle shape.
#pragma once
#include "engine/physics/Collider2D.h"

namespace kp {

class BoxCollider2D : public Collider2D {
    KP_CLASS(BoxCollider2D)
public:
    // Full width and height before scaling; Describe halves them and drops the sign, so -2 acts
    // like 2.
    Vector2 size{1, 1};
    void SetSize(float w, float h) { size = {w, h}; }
    void SetOffset(float x, float y) { offset = {x, y}; }

protected:
    Shape Describe(Vector2 scale) const override;
};

}  // namespace kp
