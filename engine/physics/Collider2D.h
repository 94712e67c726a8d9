// physics: the base of 2D shapes: contacts, triggers and queries.
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"

class b2Body;
class b2Fixture;

namespace kp {

class PhysicsModule;
class Rigidbody2D;
class Transform;

// A shape of the nearest enabled Rigidbody2D on its object or a parent; without one it is
// static at its object's transform and follows the transform when it moves. Fields are read
// before every step and every query, so they may change at any time.
class Collider2D : public Behaviour {
    KP_CLASS(Collider2D)
public:
    ~Collider2D() override;

    Vector2 offset{};
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.f;

    void SetIsTrigger(bool on) { isTrigger = on; }
    // The body this shape belongs to; nullptr when it is static.
    Rigidbody2D* attachedRigidbody() const;
    // True when the world point lies inside the shape (false while the collider is off).
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() override;
    void OnDisable() override;

    // Shape in the object's own frame, already scaled.
    struct Shape {
        bool circle = false;
        Vector2 center{};
        Vector2 halfSize{};
        float radius = 0.f;
        bool operator==(const Shape&) const = default;
    };
    // What a shape's fixture was built from, in its body's frame; a change rebuilds it.
    struct Key {
        Shape shape;
        Vector2 relPosition{};
        float relAngle = 0.f;
        float friction = 0.f, bounciness = 0.f;
        bool operator==(const Key&) const = default;
    };

protected:
    virtual Shape Describe(Vector2 scale) const = 0;

private:
    friend class PhysicsModule;
    friend class ContactBook;

    PhysicsModule* module_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownStatic_ = nullptr;  // the static body when no Rigidbody2D holds this shape
    Rigidbody2D* host_ = nullptr;
    Transform* seenParent_ = nullptr;  // a new parent may bring a new body
    std::size_t index_ = 0;
    std::uint64_t serial_ = 0;
    Key key_{};
    bool sensor_ = false;
    bool needsBuild_ = true;
    bool needsRehome_ = true;
    bool loggedLayer_ = false;
    bool loggedSize_ = false;
    bool loggedReach_ = false;
    bool loggedPose_ = false;
    Vector3 writtenPosition_{};
    Quaternion writtenRotation_{};
};

}  // namespace kp
