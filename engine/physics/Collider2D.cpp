/*
 * Ties a collider to its world's PhysicsModule: enabling adds it, and disabling or destroying
 * removes it. Point queries go through the module first so that they test current data.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Pose2D.h"

namespace kp {

const ClassInfo& Collider2D::StaticClass() {
    static const ClassInfo info("Collider2D", {
                                                  KP_OP(Collider2D, SetEnabled),
                                                  KP_OP(Collider2D, SetIsTrigger),
                                              });
    return info;
}

Collider2D::~Collider2D() {
    // module_ is null until the first OnEnable, so a collider that was never enabled has nothing
    // to remove.
    if (module_) module_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    module_ = &gameObject()->world().Get<PhysicsModule>();
    module_->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (module_) module_->RemoveCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return module_ ? host_ : nullptr; }

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!module_ || !pose2d::Finite(point)) return false;
    // Must come before fixture_ is read, since changed fields can cause the fixture to be rebuilt.
    module_->Sync();
    return fixture_ && fixture_->TestPoint(b2Vec2(point.x, point.y));
}

}  // namespace kp
