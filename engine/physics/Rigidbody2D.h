// physics: a simulated 2D body that moves its object's transform.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"

class b2Body;

namespace kp {

class PhysicsModule;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// The body follows the transform when game code moves the object (checked before each step)
// and writes its pose back to the transform after each step. Fields are read before every
// step and every motion call, so content and game code may change them at any time.
// Colliders on this object and on children without a body of their own are its shapes.
// A Behaviour so that activation reaches it: an inactive object has no body.
class Rigidbody2D : public Behaviour {
    KP_CLASS(Rigidbody2D)
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1.f;
    float mass = 1.f;  // kept whatever the shapes' areas (clamped to 0.0001..1e6)
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool simulated = true;  // off: no motion, no contacts, not found by queries
    // Kinematic only: also meet static and kinematic shapes (found by overlap after the step,
    // so such a collision carries no contact points). Off, a kinematic body meets dynamic ones only.
    bool useFullKinematicContacts = false;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    void SetSimulated(bool on) { simulated = on; }
    void SetGravityScale(float s) { gravityScale = s; }
    void SetFreezeRotation(bool on) { freezeRotation = on; }

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, as the transform's angles.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Stops linear and angular motion.
    void Stop();
    Vector2 position() const;
    // Degrees.
    float rotation() const;

    // Force: acts during the next step only. Impulse: changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // In Box2D's units (radians), scaled by the body's rotational inertia.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Motion to `target` during the next step (contacts on the way are reported); a move
    // longer than 1.9 units a step is a jump.
    void MovePosition(Vector2 target);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsModule;
    friend class ContactBook;
    struct Applied {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1.f, mass = 1.f, drag = 0.f, angularDrag = 0.05f;
        bool freezeRotation = false, simulated = true;
        bool operator==(const Applied&) const = default;
    };
    Applied Wanted() const;
    void Apply(const Applied& a);
    void ApplyMass();
    // Before the step: fields, then a transform moved by game code.
    void PullFromTransform();
    // After the step: the body's pose into the transform.
    void PushToTransform();
    // Field changes take effect before any motion call, as if the fields were setters.
    void ApplyFields();
    void FlushPending();
    void PrepareStep(float fixedDelta);

    PhysicsModule* module_ = nullptr;
    b2Body* body_ = nullptr;
    std::size_t index_ = 0;
    Applied applied_{};
    Vector3 writtenPosition_{};
    Quaternion writtenRotation_{};
    float writtenAngle_ = 0.f;  // radians
    bool massDirty_ = true;
    // Motion asked for while the body does not exist yet.
    Vector2 pendingVelocity_{};
    float pendingAngular_ = 0.f;
    Vector2 pendingForce_{}, pendingImpulse_{};
    float pendingTorque_ = 0.f, pendingAngularImpulse_ = 0.f;
    bool hasMove_ = false;
    bool loggedBad_ = false;
    bool loggedPose_ = false;
    bool restoreVelocity_ = false;
    Vector2 moveTarget_{};
    Vector2 velocityBeforeMove_{};
};

}  // namespace kp
