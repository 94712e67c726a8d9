/*
 * Keeps a Box2D body and its object's transform in agreement, and turns fields and motion calls
 * into Box2D calls. Before a step, PullFromTransform hands over changed fields and a moved pose,
 * and PrepareStep turns a waiting move into a velocity. After it, PushToTransform puts the old
 * velocity back and copies the pose out. The written members hold the last agreed pose and
 * applied_ the last agreed fields, so a real change can be told from an echo. Motion requested
 * while body_ is null waits in the pending members.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Pose2D.h"

namespace kp {
namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Past this Box2D's step turns an infinite speed into NaN positions.
constexpr float kMaxMagnitude = 1e9f;

// False (logged) for a value Box2D must not see.
bool Usable(Vector2 v, const char* what) {
    if (pose2d::Finite(v) && std::fabs(v.x) <= kMaxMagnitude && std::fabs(v.y) <= kMaxMagnitude) return true;
    Debug::Log(std::string("Rigidbody2D.") + what + ": not a finite value in range, ignored");
    return false;
}

// Borrows the vector check with y as 0, so the same limit holds: 1e9 passes, 2e9 is logged and
// refused.
bool Usable(float v, const char* what) { return Usable(Vector2{v, 0.f}, what); }
}  // namespace

const ClassInfo& Rigidbody2D::StaticClass() {
    static const ClassInfo info("Rigidbody2D", {
                                                   KP_OP(Rigidbody2D, SetSimulated),
                                                   KP_OP(Rigidbody2D, SetIsKinematic),
                                                   KP_OP(Rigidbody2D, SetGravityScale),
                                                   KP_OP(Rigidbody2D, SetFreezeRotation),
                                                   KP_OP(Rigidbody2D, SetAngularVelocity),
                                                   KP_OP(Rigidbody2D, Stop),
                                               });
    return info;
}

// module_ is null if the component was never enabled, and then there is nothing to remove.
Rigidbody2D::~Rigidbody2D() {
    if (module_) module_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    module_ = &gameObject()->world().Get<PhysicsModule>();
    module_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (module_) module_->RemoveBody(*this);
}

// Finite values are clamped, while NaN and infinity fall back to the field's default: mass 0
// becomes 0.0001, but an infinite mass becomes 1, not 1e6.
Rigidbody2D::Applied Rigidbody2D::Wanted() const {
    Applied a;
    a.type = bodyType;
    a.gravityScale = std::isfinite(gravityScale) ? std::clamp(gravityScale, -1e6f, 1e6f) : 1.f;
    a.mass = std::isfinite(mass) ? std::clamp(mass, 1e-4f, 1e6f) : 1.f;
    a.drag = std::isfinite(drag) ? std::max(drag, 0.f) : 0.f;
    a.angularDrag = std::isfinite(angularDrag) ? std::max(angularDrag, 0.f) : 0.05f;
    a.freezeRotation = freezeRotation;
    a.simulated = simulated;
    return a;
}

// Sends Box2D only the differences from applied_. Needs a body. The warning compares the cleaned
// values with the raw fields, which also catches NaN since it equals nothing, and is logged once
// per component.
void Rigidbody2D::Apply(const Applied& a) {
    if (!loggedBad_ &&
        (a.gravityScale != gravityScale || a.mass != mass || a.drag != drag || a.angularDrag != angularDrag)) {
        loggedBad_ = true;
        Debug::Log("Rigidbody2D on " + gameObject()->Path() +
                   ": mass, drag or gravity scale out of range, using a safe value");
    }
    if (a.type != applied_.type) {
        body_->SetType(ToBox2D(a.type));
        // SetType and SetFixedRotation make Box2D recompute mass from the shapes, which discards
        // the mass set by ApplyMass, so it has to be set again.
        massDirty_ = true;
    }
    if (a.gravityScale != applied_.gravityScale) body_->SetGravityScale(a.gravityScale);
    if (a.mass != applied_.mass) massDirty_ = true;
    if (a.drag != applied_.drag) body_->SetLinearDamping(a.drag);
    if (a.angularDrag != applied_.angularDrag) body_->SetAngularDamping(a.angularDrag);
    if (a.freezeRotation != applied_.freezeRotation) {
        body_->SetFixedRotation(a.freezeRotation);
        massDirty_ = true;
    }
    if (a.simulated != applied_.simulated) body_->SetEnabled(a.simulated);
    applied_ = a;
}

// Lets Box2D derive centre and inertia from the shapes, then scales them to the wanted mass.
// Shapes giving mass 4 and inertia 8 with a wanted mass of 2 end at inertia 4. Without shape mass
// the inertia is 0, so torque cannot turn the body.
void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float m = applied_.mass;
    if (md.mass > 0.f) {
        md.I *= m / md.mass;  // about the body origin: scales with the mass
    } else {
        md.center = b2Vec2(0.f, 0.f);
        md.I = 0.f;
    }
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::PullFromTransform() {
    const Applied w = Wanted();
    if (!(w == applied_)) Apply(w);
    Transform* t = transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    // An exact match means the pose is still the one last exchanged, so the body is neither moved
    // nor woken.
    if (p == writtenPosition_ && q == writtenRotation_) return;
    if (!pose2d::Finite(p, q)) {
        if (!loggedPose_)
            Debug::Log("physics: position or rotation of " + gameObject()->Path() +
                       " is not finite, the body stays where it was");
        loggedPose_ = true;
        return;
    }
    // A quaternion loses whole turns: an angle of 7 radians would read back as about -5.57.
    // Reusing the stored angle keeps the body's count when only the position changed.
    const float angle = q == writtenRotation_ ? writtenAngle_ : pose2d::Angle(q);
    body_->SetTransform(b2Vec2(p.x, p.y), angle);
    body_->SetAwake(true);
    writtenPosition_ = p;
    writtenRotation_ = q;
    writtenAngle_ = angle;
}

void Rigidbody2D::PrepareStep(float fixedDelta) {
    if (!hasMove_) return;
    // Cleared before the static check, so a target serves one step at most and is dropped for a
    // static body.
    hasMove_ = false;
    if (body_->GetType() == b2_staticBody) return;
    const b2Vec2 p = body_->GetPosition();
    const b2Vec2 target(moveTarget_.x, moveTarget_.y);
    // Box2D moves a body at most b2_maxTranslation a step: a longer move is a jump.
    if ((target - p).Length() > 0.95f * b2_maxTranslation) {
        body_->SetTransform(target, body_->GetAngle());
        return;
    }
    const b2Vec2 v = body_->GetLinearVelocity();
    velocityBeforeMove_ = {v.x, v.y};
    // Covering 0.5 units in a step of 0.02 seconds takes a speed of 25. The body's own velocity is
    // saved above and returns in PushToTransform.
    body_->SetLinearVelocity(b2Vec2((moveTarget_.x - p.x) / fixedDelta, (moveTarget_.y - p.y) / fixedDelta));
    restoreVelocity_ = true;
}

void Rigidbody2D::PushToTransform() {
    // Comes before the early return so that the borrowed speed cannot outlast the step.
    if (restoreVelocity_) {
        restoreVelocity_ = false;
        body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
    }
    if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
    Transform* t = transform();
    const b2Vec2 p = body_->GetPosition();
    if (p.x != writtenPosition_.x || p.y != writtenPosition_.y) {
        t->SetPosition(Vector3{p.x, p.y, writtenPosition_.z});
        // Read back instead of copied from p, because PullFromTransform compares exactly and would
        // take any rounding in the transform for a move by game code.
        writtenPosition_ = t->position();
    }
    const float angle = body_->GetAngle();
    if (angle != writtenAngle_) {
        t->SetRotation(pose2d::WithAngle(writtenRotation_, angle));
        writtenRotation_ = t->rotation();
        writtenAngle_ = angle;
    }
}

void Rigidbody2D::ApplyFields() {
    if (!body_) return;
    const Applied w = Wanted();
    if (!(w == applied_)) Apply(w);
    if (massDirty_) ApplyMass();
}

// Fields go first so that an impulse meets the current type and mass. Without a body the sums stay
// and keep growing until a later call finds one.
void Rigidbody2D::FlushPending() {
    if (!body_) return;
    ApplyFields();
    if (pendingForce_ != Vector2{}) body_->ApplyForceToCenter(ToB2(pendingForce_), true);
    if (pendingImpulse_ != Vector2{}) body_->ApplyLinearImpulseToCenter(ToB2(pendingImpulse_), true);
    if (pendingTorque_ != 0.f) body_->ApplyTorque(pendingTorque_, true);
    if (pendingAngularImpulse_ != 0.f) body_->ApplyAngularImpulse(pendingAngularImpulse_, true);
    pendingForce_ = pendingImpulse_ = {};
    pendingTorque_ = pendingAngularImpulse_ = 0.f;
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Usable(v, "velocity")) return;
    pendingVelocity_ = v;
    // A switch from static to dynamic must reach Box2D first, as a static body ignores velocity.
    ApplyFields();
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Usable(degreesPerSecond, "angularVelocity")) return;
    pendingAngular_ = degreesPerSecond;
    ApplyFields();
    // Box2D would still turn a body of fixed rotation that was given a spin.
    if (body_ && !applied_.freezeRotation) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

// Forces already added and a waiting MovePosition are not cancelled.
void Rigidbody2D::Stop() {
    SetVelocity({});
    SetAngularVelocity(0.f);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform()->position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

// Not wrapped while a body exists: one and a quarter turns read as 450.
float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : pose2d::Angle(transform()->rotation())) * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Usable(force, "AddForce")) return;
    Vector2& pending = mode == ForceMode2D::Impulse ? pendingImpulse_ : pendingForce_;
    pending += force;
    FlushPending();
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Usable(torque, "AddTorque")) return;
    (mode == ForceMode2D::Impulse ? pendingAngularImpulse_ : pendingTorque_) += torque;
    FlushPending();
}

// Only stores the target, so the last call before a step wins.
void Rigidbody2D::MovePosition(Vector2 target) {
    if (!Usable(target, "MovePosition")) return;
    moveTarget_ = target;
    hasMove_ = true;
}

}  // namespace kp
