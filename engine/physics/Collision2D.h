// physics: what a solid contact callback receives.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace kp {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point{};
    Vector2 normal{};  // from the other collider towards the receiver
    float separation = 0.f;
};

// Seen from the receiver: `collider` is the other shape, `otherCollider` the receiver's own.
// The pointers are valid during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // of the other shape; nullptr when it is static
    GameObject* gameObject = nullptr;  // of the other shape
    Transform* transform = nullptr;
    // The other's velocity minus the receiver's, at the first contact point (zero on exit).
    Vector2 relativeVelocity{};
    std::vector<ContactPoint2D> contacts;  // empty on exit
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace kp
