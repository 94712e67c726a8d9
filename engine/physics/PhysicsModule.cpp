/*
 * Mirrors bodies and colliders into a Box2D world, steps it and answers queries on it. Adding or
 * changing a component mostly sets flags; Sync then carries gravity, body poses, shapes and masses
 * into Box2D, in that order. OnFixedStep syncs, steps, writes poses back and only then dispatches
 * contacts, while queries sync first so that they see changes made since the last step. Components
 * and module point at each other with raw pointers, and each component stores its index in the
 * module's list, so both must be updated whenever a list changes.
 */
#include "engine/physics/PhysicsModule.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Pose2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace kp {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinExtent = 1e-3f;
// Larger shapes overflow Box2D's broad phase; no scene is this large.
constexpr float kMaxExtent = 1e5f;
// How far from its body, in its own sizes, a shape of a body may lie.
constexpr float kMaxReach = 500.f;
// Longer rays lose precision in the hit fraction; no scene is this large.
constexpr float kMaxRayLength = 1e4f;
// Half the side of the box that picks candidates for a point query; TestPoint then decides
// exactly.
constexpr float kPointBox = 1e-4f;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Finite(float v) { return std::isfinite(v); }

// The caller's flag limits the message to one per component, as a bad pose would otherwise be
// reported at every sync.
void LogBadPose(bool& logged, const GameObject& g) {
    if (!logged)
        Debug::Log("physics: position or rotation of " + g.Path() + " is not finite, the body stays where it was");
    logged = true;
}
}  // namespace

struct PhysicsModule::Impl {
    explicit Impl(World& w) : contacts(w) {}
    b2World world{b2Vec2(0.f, -9.81f)};
    ContactBook contacts;
    // The value last given to the world. It has to start equal to the world's own gravity, because
    // ApplyGravity does nothing while the two settings agree.
    Vector2 gravity{0.f, -9.81f};
    bool loggedGravity = false;
};

PhysicsModule::PhysicsModule(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {
    impl_->world.SetContactListener(&impl_->contacts);
    // Sleeping bodies would miss shapes that game code moves onto them through the transform.
    impl_->world.SetAllowSleeping(false);
}

PhysicsModule::~PhysicsModule() {
    // Impl declares contacts after world, so contacts is destroyed first; the world must not be
    // left pointing at it.
    impl_->world.SetContactListener(nullptr);
    // The Box2D bodies and fixtures die with the world, so components still registered have to let
    // go of them here.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->module_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownStatic_ = nullptr;
        c->host_ = nullptr;
        c->module_ = nullptr;
    }
}

// ---- bodies and shapes

void PhysicsModule::AddBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    const Rigidbody2D::Applied a = rb.Wanted();
    Transform* t = rb.transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    b2BodyDef def;
    def.type = a.type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : a.type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody;
    // With a bad pose the definition keeps Box2D's default, the origin at angle 0, since a body
    // must not be created at a position that is not finite.
    if (pose2d::Finite(p, q)) {
        def.position.Set(p.x, p.y);
        def.angle = pose2d::Angle(q);
    } else {
        LogBadPose(rb.loggedPose_, *rb.gameObject());
    }
    def.linearVelocity.Set(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
    // Game code speaks degrees and Box2D radians: 180 degrees a second becomes about 3.14.
    def.angularVelocity = a.freezeRotation ? 0.f : rb.pendingAngular_ * Mathf::Deg2Rad;
    def.gravityScale = a.gravityScale;
    def.linearDamping = a.drag;
    def.angularDamping = a.angularDrag;
    def.fixedRotation = a.freezeRotation;
    def.enabled = a.simulated;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = impl_->world.CreateBody(&def);
    rb.applied_ = a;
    rb.writtenPosition_ = p;
    rb.writtenRotation_ = q;
    rb.writtenAngle_ = def.angle;
    rb.massDirty_ = true;
    rb.index_ = bodies_.size();
    bodies_.push_back(&rb);
    bodiesUnordered_ = bodiesUnordered_ || rb.transform()->parent() != nullptr;
    rb.FlushPending();
    // Shapes below it may belong to it now.
    for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->module_ == this) c->needsRehome_ = true;
}

void PhysicsModule::RemoveBody(Rigidbody2D& rb) {
    rb.module_ = nullptr;
    if (!rb.body_) return;
    for (Collider2D* c : colliders_) {
        if (c->host_ != &rb) continue;
        // Must come before DestroyBody, which frees the body's fixtures and would leave fixture_
        // dangling.
        DropFixture(*c);
        c->host_ = nullptr;
        c->needsBuild_ = true;
        c->needsRehome_ = true;  // a body further up, or static
    }
    // Keep what game code set for a later re-enable.
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.pendingVelocity_ = {v.x, v.y};
    rb.pendingAngular_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    impl_->world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    // Erasing in place keeps parents ahead of children, which a swap with the last element would
    // not. Every later body moves down one, so its stored index is renewed.
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(rb.index_));
    for (std::size_t i = rb.index_; i < bodies_.size(); ++i) bodies_[i]->index_ = i;
}

namespace {
// A root has depth 0, its child 1, and so on.
int Depth(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent()) ++d;
    return d;
}
}  // namespace

// Parents write their pose before their children: a moving child keeps its own world pose and
// a resting one is carried along.
void PhysicsModule::OrderBodies() {
    bodiesUnordered_ = false;
    // Sorting by depth puts each parent ahead of its descendants; the stable sort leaves bodies of
    // equal depth in their earlier order.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](Rigidbody2D* a, Rigidbody2D* b) { return Depth(a->transform()) < Depth(b->transform()); });
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index_ = i;
}

void PhysicsModule::AddCollider(Collider2D& c) {
    // The stored index may be stale, so the collider counts as registered only if that slot really
    // holds it.
    if (c.index_ < colliders_.size() && colliders_[c.index_] == &c) return;
    // Zero means not numbered yet, as serials start at 1. The number survives removal and
    // re-adding, so a shape that is switched off and on keeps its place in callback and query
    // order.
    if (c.serial_ == 0) c.serial_ = impl_->contacts.NextSerial();
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    c.needsBuild_ = true;
    c.needsRehome_ = true;
}

void PhysicsModule::RemoveCollider(Collider2D& c) {
    c.module_ = nullptr;
    if (c.index_ >= colliders_.size() || colliders_[c.index_] != &c) return;
    // Has to precede DropFixture: the ends that follow from dropping the fixture then find their
    // pairs already unannounced. A shape that is only switched off skips this and has its exits
    // delivered by the next Dispatch.
    if (c.IsDestroyRequested() || c.gameObject()->IsDestroyRequested()) impl_->contacts.ShapeDestroyed(c);
    DropFixture(c);
    if (c.ownStatic_) {
        impl_->world.DestroyBody(c.ownStatic_);
        c.ownStatic_ = nullptr;
    }
    c.host_ = nullptr;
    // Read only now, because callbacks run by ShapeDestroyed may have removed other colliders and
    // moved this one.
    const std::size_t i = c.index_;
    // The last collider fills the gap: removing index 1 of four moves index 3 to 1. Order in this
    // list need not be kept, as query results are sorted by serial.
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = i;
    colliders_.pop_back();
}

void PhysicsModule::DropFixture(Collider2D& c) {
    if (!c.fixture_) return;
    // Ends the looked-for overlaps while the shape is still there. DestroyFixture ends the Box2D
    // contacts itself by calling EndContact, which reads the collider from the fixture, so the
    // collider must still exist then.
    impl_->contacts.ForgetShape(c);
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    if (c.host_) c.host_->massDirty_ = true;
}

// Finds the nearest body at or above the shape's own object. With none, host_ stays null and
// BuildFixture gives the shape a static body of its own.
void PhysicsModule::Rehome(Collider2D& c) {
    c.needsRehome_ = false;
    c.seenParent_ = c.transform()->parent();
    Rigidbody2D* want = nullptr;
    for (Transform* t = c.transform(); t && !want; t = t->parent()) {
        auto* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        // A Rigidbody2D without a Box2D body in this module is passed over, and the search goes on
        // further up.
        if (rb && rb->body_ && rb->module_ == this) want = rb;
    }
    // Keeping the fixture when nothing changed keeps its contacts as well.
    if (want == c.host_ && !c.needsBuild_) return;
    DropFixture(c);
    c.host_ = want;
    c.needsBuild_ = true;
}

namespace {
// Gathers the values a fixture is built from, in the frame of its body, so that SyncColliders can
// compare them with those of the last build. isTrigger is left out because it can be changed on a
// live fixture.
Collider2D::Key ComputeKey(Collider2D& c, Rigidbody2D* host, Collider2D::Shape shape) {
    Collider2D::Key k;
    k.shape = shape;
    // Sanitised here so that a bad value does not look like a change at every step.
    k.friction = Finite(c.friction) ? std::max(c.friction, 0.f) : 0.4f;
    k.bounciness = Finite(c.bounciness) ? std::clamp(c.bounciness, 0.f, 1.f) : 0.f;
    Transform* t = c.transform();
    Transform* frame = host ? host->transform() : t;
    const float frameAngle = pose2d::Angle(frame->rotation());
    if (host && host->gameObject() != c.gameObject()) {
        // The world offset is turned back by the body's angle. For a body at (10, 0) turned 90
        // degrees and a shape at (10, 2), the offset (0, 2) becomes (2, 0) in the body's frame.
        k.relPosition = pose2d::Rotate((t->position() - frame->position()).xy(), -frameAngle);
        k.relAngle = pose2d::Angle(t->rotation()) - frameAngle;
    }
    const Quaternion q = t->rotation();
    if (q.x != 0.f || q.y != 0.f) {
        // Turned about x or y (a flip to face the other way): the offset goes through the
        // transform, so that it lands on the side it is drawn on.
        const Vector2 at = pose2d::Rotate(
            (t->TransformPoint(Vector3{c.offset.x, c.offset.y, 0.f}) - frame->position()).xy(), -frameAngle);
        // BuildFixture will turn the centre by relAngle and add relPosition; both are undone here
        // so that the result lands on `at`.
        k.shape.center = pose2d::Rotate(at - k.relPosition, -k.relAngle);
    }
    return k;
}

}  // namespace

void PhysicsModule::BuildFixture(Collider2D& c) {
    DropFixture(c);
    c.needsBuild_ = false;
    Collider2D::Key k = ComputeKey(c, c.host_, c.Describe(c.transform()->lossyScale().xy()));
    // Stored before any clamping, and s below refers to the local copy. A clamped key would differ
    // from what ComputeKey returns at the next sync, and the fixture would be rebuilt every time.
    c.key_ = k;
    Collider2D::Shape& s = k.shape;
    if (!pose2d::Finite(s.center) || !pose2d::Finite(s.halfSize) || !Finite(s.radius) ||
        !pose2d::Finite(k.relPosition) || !Finite(k.relAngle)) {
        if (!c.loggedSize_)
            Debug::Log(c.Class().name() + " on " + c.gameObject()->Path() + ": shape is not finite, left out");
        c.loggedSize_ = true;
        // The collider stays registered without a fixture, so queries and contacts pass it by.
        return;
    }
    auto clampExtent = [](float v) { return std::clamp(v, kMinExtent, kMaxExtent); };
    const Collider2D::Shape clamped{
        s.circle,
        {std::clamp(s.center.x, -kMaxExtent, kMaxExtent), std::clamp(s.center.y, -kMaxExtent, kMaxExtent)},
        {clampExtent(s.halfSize.x), clampExtent(s.halfSize.y)},
        clampExtent(s.radius)};
    // Compares only the measure this kind of shape uses; the other may be clamped without any
    // effect on the fixture.
    const bool outOfRange = s.circle ? clamped.radius != s.radius || clamped.center != s.center
                                     : clamped.halfSize != s.halfSize || clamped.center != s.center;
    if (outOfRange) {
        if (!c.loggedSize_)
            Debug::Log(c.Class().name() + " on " + c.gameObject()->Path() +
                       ": shape too small or too large, clamped to " + std::to_string(kMinExtent) + ".." +
                       std::to_string(kMaxExtent));
        c.loggedSize_ = true;
        s = clamped;
    }

    b2Body* body = nullptr;
    if (c.host_) {
        // The shape has found a body to belong to, so its own static one is no longer needed. Its
        // fixture was already dropped at the top.
        if (c.ownStatic_) {
            impl_->world.DestroyBody(c.ownStatic_);
            c.ownStatic_ = nullptr;
        }
        body = c.host_->body_;
    } else {
        // An existing static body is reused when only the shape changed; SyncStaticPose keeps its
        // pose up to date.
        if (!c.ownStatic_) {
            Transform* t = c.transform();
            b2BodyDef def;
            def.type = b2_staticBody;
            c.writtenPosition_ = t->position();
            c.writtenRotation_ = t->rotation();
            if (pose2d::Finite(c.writtenPosition_, c.writtenRotation_)) {
                def.position.Set(c.writtenPosition_.x, c.writtenPosition_.y);
                def.angle = pose2d::Angle(c.writtenRotation_);
            } else {
                LogBadPose(c.loggedPose_, *c.gameObject());
            }
            c.ownStatic_ = impl_->world.CreateBody(&def);
        }
        body = c.ownStatic_;
    }

    Vector2 center = k.relPosition + pose2d::Rotate(s.center, k.relAngle);
    // A body's mass is worked out around its origin: a shape further from it than some
    // hundreds of times its size leaves no rotational inertia in single precision, and Box2D
    // stops the process. Such a shape is pulled in along the same direction.
    if (c.host_) {
        // The smaller half side counts for a box. A 1 by 1 box has half sides of 0.5 and a reach
        // of 250, so a centre at (0, 1000) is scaled by 0.25 to (0, 250).
        const float reach = kMaxReach * (s.circle ? s.radius : std::min(s.halfSize.x, s.halfSize.y));
        const float d = center.Magnitude();
        if (d > reach) {
            if (!c.loggedReach_)
                Debug::Log(c.Class().name() + " on " + c.gameObject()->Path() +
                           ": shape too far from its body for its size, pulled in to " + std::to_string(reach));
            c.loggedReach_ = true;
            center = center * (reach / d);
        }
    }
    // CreateFixture clones the shape it is given, so these may be locals.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fd;
    if (s.circle) {
        circle.m_radius = s.radius;
        circle.m_p.Set(center.x, center.y);
        fd.shape = &circle;
    } else {
        box.SetAsBox(s.halfSize.x, s.halfSize.y, b2Vec2(center.x, center.y), k.relAngle);
        fd.shape = &box;
    }
    fd.density = 1.f;
    fd.friction = k.friction;
    fd.restitution = k.bounciness;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&fd);
    // Remembers what the fixture was told, so that SyncColliders notices when isTrigger changes.
    c.sensor_ = c.isTrigger;
    if (c.host_) c.host_->massDirty_ = true;
}

void PhysicsModule::SyncStaticPose(Collider2D& c) {
    Transform* t = c.transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    // An unmoved shape costs only this comparison. After a bad pose the written values stay as
    // they were, so the next finite pose that differs from them is applied.
    if (p == c.writtenPosition_ && q == c.writtenRotation_) return;
    if (!pose2d::Finite(p, q)) return LogBadPose(c.loggedPose_, *c.gameObject());
    c.ownStatic_->SetTransform(b2Vec2(p.x, p.y), pose2d::Angle(q));
    c.writtenPosition_ = p;
    c.writtenRotation_ = q;
}

void PhysicsModule::SyncColliders() {
    for (Collider2D* c : colliders_) {
        // Comes before the key check, because the key is measured relative to the host.
        if (c->needsRehome_ || c->transform()->parent() != c->seenParent_) Rehome(*c);
        if (!c->needsBuild_ && !(ComputeKey(*c, c->host_, c->Describe(c->transform()->lossyScale().xy())) == c->key_))
            c->needsBuild_ = true;
        if (c->needsBuild_) {
            BuildFixture(*c);
        } else if (c->fixture_ && c->isTrigger != c->sensor_) {
            // A trigger switch alone changes the fixture in place, without the rebuild that would
            // drop it and its contacts.
            c->fixture_->SetSensor(c->isTrigger);
            c->sensor_ = c->isTrigger;
        }
        // A shape with a host is carried by the host's body; only one on its own static body has
        // to follow its transform here.
        if (!c->host_ && c->ownStatic_) SyncStaticPose(*c);
    }
}

void PhysicsModule::ApplyGravity() {
    const Vector2 g = Physics2D::gravity.get();
    if (g == impl_->gravity) return;
    if (!pose2d::Finite(g)) {
        if (!impl_->loggedGravity) Debug::Log("Physics2D.gravity: not a finite value, keeping the previous one");
        impl_->loggedGravity = true;
        return;
    }
    // Reached only with a finite value, so a bad setting leaves the last good one in force until a
    // usable one is set.
    impl_->gravity = g;
    impl_->world.SetGravity(b2Vec2(g.x, g.y));
}

// The order matters: parents are sorted ahead of children before poses are read, shapes are built
// against those bodies, and masses come last because building or dropping a fixture marks its
// host's mass as out of date.
void PhysicsModule::Sync() {
    ApplyGravity();
    if (bodiesUnordered_) OrderBodies();
    for (Rigidbody2D* rb : bodies_) rb->PullFromTransform();
    SyncColliders();
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) rb->ApplyMass();
}

// ---- the step

void PhysicsModule::OnFixedStep(World& world) {
    const float dt = world.fixedDeltaTime();
    Sync();
    for (Rigidbody2D* rb : bodies_) rb->PrepareStep(dt);
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    // Poses are written back before Dispatch so that callbacks read the transforms of this step.
    for (Rigidbody2D* rb : bodies_) rb->PushToTransform();
    impl_->contacts.FindKinematicOverlaps(impl_->world, bodies_);
    // Callbacks run here and not during Step, because Box2D locks its world while stepping and
    // bodies or fixtures cannot be created or destroyed then.
    impl_->contacts.Dispatch();
}

// ---- queries

bool PhysicsModule::ColliderQueryable(Collider2D& c, int layerMask) {
    // A shape waiting to be destroyed may still have its fixture, so it is ruled out explicitly.
    if (!c.fixture_ || c.IsDestroyRequested() || c.gameObject()->IsDestroyRequested()) return false;
    if (c.isTrigger && !Physics2D::queriesHitTriggers.get()) return false;
    int layer = c.gameObject()->layer;
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        if (!c.loggedLayer_)
            Debug::Log("layer " + std::to_string(layer) + " of " + c.gameObject()->Path() +
                       " is outside 0..31, using 0");
        c.loggedLayer_ = true;
        // Only the local copy is replaced: the object keeps its odd layer and is found by masks
        // that include layer 0.
        layer = 0;
    }
    return LayerMask::Contains(layerMask, layer);
}

std::vector<Collider2D*> PhysicsModule::OverlapPointAll(Vector2 point, int layerMask, bool firstOnly) {
    std::vector<Collider2D*> found;
    if (!pose2d::Finite(point)) {
        Debug::Log("Physics2D.OverlapPoint: point is not finite");
        return found;
    }
    // Brings in transforms and settings changed since the last step. RaycastAll relies on this
    // call as well.
    Sync();
    struct Query : b2QueryCallback {
        PhysicsModule* self;
        b2Vec2 p;
        int mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (c && f->TestPoint(p) && self->ColliderQueryable(*c, mask)) out->push_back(c);
            // Returning true keeps the query going; every candidate is needed, because the first
            // one in serial order is known only after the sort.
            return true;
        }
    } q;
    q.self = this;
    q.p.Set(point.x, point.y);
    q.mask = layerMask;
    q.out = &found;
    b2AABB box;
    box.lowerBound.Set(point.x - kPointBox, point.y - kPointBox);
    box.upperBound.Set(point.x + kPointBox, point.y + kPointBox);
    impl_->world.QueryAABB(&q, box);
    // Creation order, whatever the tree's order.
    std::sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) { return a->serial_ < b->serial_; });
    if (firstOnly && found.size() > 1) found.erase(found.begin() + 1, found.end());
    return found;
}

std::vector<RaycastHit2D> PhysicsModule::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                    bool firstOnly) {
    std::vector<RaycastHit2D> hits;
    if (!pose2d::Finite(origin) || !pose2d::Finite(direction) || std::isnan(distance)) {
        Debug::Log("Physics2D.Raycast: origin, direction or distance is not a number");
        return hits;
    }
    // An infinite distance becomes 10000, and a negative one becomes 0, which leaves a point
    // query.
    const float length = std::min(std::max(distance, 0.f), kMaxRayLength);
    const float dirLength = direction.Magnitude();
    // Directions too short to normalise are treated as none, which also avoids dividing by zero
    // below.
    const bool pointOnly = !(dirLength > 1e-6f) || !(length > 1e-6f);
    const Vector2 dir = pointOnly ? Vector2{} : direction / dirLength;

    // Shapes holding the origin are hit at distance 0; a zero-length cast is only that
    // (Box2D's own ray cast aborts on a zero-length ray).
    for (Collider2D* c : OverlapPointAll(origin, layerMask, false)) {
        RaycastHit2D h;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.transform = c->transform();
        h.point = origin;
        // There is no surface point to take a normal from, so it faces back along the ray; for a
        // point query it is zero.
        h.normal = -dir;
        hits.push_back(h);
        if (firstOnly) return hits;
    }
    if (pointOnly) return hits;

    struct Cast : b2RayCastCallback {
        PhysicsModule* self;
        int mask;
        bool firstOnly;
        const std::vector<RaycastHit2D>* atOrigin;
        std::vector<RaycastHit2D> found;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // To Box2D, -1 means ignore this fixture and carry on with the ray as it is.
            if (!c || !self->ColliderQueryable(*c, mask)) return -1.f;
            // Shapes holding the origin are already in hits at distance 0 and must not be listed
            // twice.
            for (const RaycastHit2D& h : *atOrigin)
                if (h.collider == c) return -1.f;
            RaycastHit2D h;
            h.collider = c;
            h.point = {p.x, p.y};
            h.normal = {n.x, n.y};
            h.fraction = fraction;
            if (firstOnly) {
                // Each hit shortens the ray to its own fraction, so a later report is no further
                // away and can replace the stored one.
                found.assign(1, h);
                return fraction;  // clip to the nearest so far
            }
            found.push_back(h);
            return 1.f;
        }
    } cast;
    cast.self = this;
    cast.mask = layerMask;
    cast.firstOnly = firstOnly;
    cast.atOrigin = &hits;
    const Vector2 end = origin + dir * length;
    impl_->world.RayCast(&cast, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    std::sort(cast.found.begin(), cast.found.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Equal fractions fall back to the serial, so that ties do not depend on the tree's order.
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial_ < b.collider->serial_;
    });
    for (RaycastHit2D& h : cast.found) {
        h.rigidbody = h.collider->attachedRigidbody();
        h.transform = h.collider->transform();
        // The fraction refers to the clamped length: 0.25 on a ray of length 20 is a distance of
        // 5.
        h.distance = h.fraction * length;
        hits.push_back(h);
    }
    return hits;
}

}  // namespace kp
