// physics: the world's Box2D simulation, stepped after FixedUpdate; contacts are collected
// during the step and delivered to behaviours after it.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit2D.h"

namespace kp {

class Collider2D;
class Rigidbody2D;

class PhysicsModule : public Module {
public:
    explicit PhysicsModule(World& world);
    ~PhysicsModule() override;

    // One step of the fixed length: bring bodies up to date with the transforms, step,
    // write poses back, then deliver contact callbacks in a stable order.
    void OnFixedStep(World& world) override;

    // Bodies and shapes up to date with fields and transforms (queries do this themselves).
    void Sync();

    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                         bool firstOnly);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask, bool firstOnly);

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

    // Used by the components.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);

private:
    struct Impl;
    void ApplyGravity();
    void SyncColliders();
    void Rehome(Collider2D& c);
    void OrderBodies();
    void BuildFixture(Collider2D& c);
    void DropFixture(Collider2D& c);
    void SyncStaticPose(Collider2D& c);
    bool ColliderQueryable(Collider2D& c, int layerMask);

    World& world_;
    std::unique_ptr<Impl> impl_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    bool bodiesUnordered_ = false;
};

}  // namespace kp
