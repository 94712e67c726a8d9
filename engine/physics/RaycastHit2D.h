// physics: one result of a ray cast.
#pragma once
#include "engine/core/Math.h"

namespace kp {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0.f;
    float fraction = 0.f;  // of the cast's length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace kp
