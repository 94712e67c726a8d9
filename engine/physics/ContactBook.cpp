/*
 * Begins and ends, from Box2D's listener and from the search for kinematic overlaps, go into one
 * buffer; Dispatch folds them into a touch count per pair of shapes and compares it with what was
 * last announced. The resulting events are first collected and then delivered, so a callback that
 * changes pairs_ or buffer_ disturbs no running loop. Pairs are keyed by shape serials, lower
 * first, which keeps callback order independent of Box2D's. FindKinematicOverlaps must run before
 * Dispatch if its findings are to be heard in the same step.
 */
#include "engine/physics/ContactBook.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace kp {
namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A shape that may still take part in contacts: on, in an active object, not being destroyed.
bool Live(const Collider2D* c) {
    return c && c->isActiveAndEnabled() && !c->IsDestroyRequested() && !c->gameObject()->IsDestroyRequested();
}

// Also false under a root that is going (a scene unload or the end of the run).
bool Receives(const Behaviour* b) {
    if (!b || !b->isActiveAndEnabled() || b->IsDestroyRequested()) return false;
    for (Transform* t = b->gameObject()->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return false;
    return true;
}

// Holds Refs, because the list must survive callbacks that destroy components still waiting in it.
// A null object adds nothing.
void CollectBehaviours(GameObject* g, std::vector<Ref<Behaviour>>& out) {
    if (!g) return;
    for (const auto& c : g->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
}
}  // namespace

void ContactBook::Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    Raw r;
    r.begin = begin;
    r.sensor = fa->IsSensor() || fb->IsSensor();
    // The same two shapes must give one key whichever way round Box2D hands them over. With
    // serials 7 and 3 the shapes are swapped, the key is {3, 7}, and Box2D's normal, which points
    // from 7 to 3, is negated below to point from a to b.
    const bool flip = ca->serial_ > cb->serial_;
    if (flip) {
        std::swap(ca, cb);
        std::swap(fa, fb);
    }
    r.a = ca;
    r.b = cb;
    r.key = {ca->serial_, cb->serial_};
    // Only a solid begin carries geometry: Box2D computes no manifold for sensors, and exits are
    // delivered with an empty Raw.
    if (begin && !r.sensor) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const float sign = flip ? -1.f : 1.f;
        r.normal = {wm.normal.x * sign, wm.normal.y * sign};
        r.pointCount = std::clamp(contact->GetManifold()->pointCount, 0, 2);
        for (int i = 0; i < r.pointCount; ++i) {
            r.points[i] = {wm.points[i].x, wm.points[i].y};
            r.separations[i] = wm.separations[i];
        }
        if (r.pointCount > 0) {
            // The fixtures were swapped along with the colliders, so this is b's velocity minus
            // a's in key order. Box2D reports a begin before it solves the contact, so these are
            // the speeds of approach, not those after the bounce.
            const b2Vec2 p = wm.points[0];
            const b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
            const b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
            r.relativeVelocity = {vb.x - va.x, vb.y - va.y};
        }
    }
    buffer_.push_back(std::move(r));
}

// Leaves normal, points and velocity at their defaults, so a solid pair found by the overlap
// search enters with no contact points.
void ContactBook::RecordOverlap(const Overlap& o, const PairKey& key, bool begin) {
    Raw r;
    r.a = o.a;
    r.b = o.b;
    r.key = key;
    r.begin = begin;
    r.sensor = o.sensor;
    buffer_.push_back(std::move(r));
}

// Works by mark and sweep: each pair found touching is marked seen, and a stored pair left
// unmarked has ended. Two kinematic bodies that both ask for full contacts find their pair twice,
// but try_emplace adds it, and records the begin, only once.
void ContactBook::FindKinematicOverlaps(b2World& world, const std::vector<Rigidbody2D*>& bodies) {
    struct Query : b2QueryCallback {
        b2Fixture* self = nullptr;
        ContactBook* book = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* a = self->GetBody();
            b2Body* b = other->GetBody();
            if (a == b || b->GetType() == b2_dynamicBody) return true;  // Box2D's own business
            Collider2D* ca = ColliderOf(self);
            Collider2D* cb = ColliderOf(other);
            // The tree query compares bounding boxes only, so the exact shapes are tested before a
            // pair counts as touching.
            if (!ca || !cb ||
                !b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, a->GetTransform(), b->GetTransform()))
                return true;
            if (ca->serial_ > cb->serial_) std::swap(ca, cb);
            const PairKey key{ca->serial_, cb->serial_};
            auto [it, added] = book->overlaps_.try_emplace(key);
            it->second.seen = true;
            if (added) {
                it->second.a = ca;
                it->second.b = cb;
                it->second.sensor = self->IsSensor() || other->IsSensor();
                book->RecordOverlap(it->second, key, true);
            }
            return true;
        }
    } query;
    query.book = this;
    for (Rigidbody2D* rb : bodies) {
        b2Body* body = rb->body_;
        // A body that stops qualifying is simply not searched; its old overlaps stay unseen and
        // end in the sweep below, unless the other body still finds them. A disabled body's
        // fixtures have no broad-phase proxies, so GetAABB(0) must not be reached for them.
        if (!rb->useFullKinematicContacts || !body || body->GetType() != b2_kinematicBody || !body->IsEnabled())
            continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            query.self = f;
            world.QueryAABB(&query, f->GetAABB(0));
        }
    }
    for (auto it = overlaps_.begin(); it != overlaps_.end();) {
        if (it->second.seen) {
            // Cleared for the next search, which has to find the pair again to keep it.
            it->second.seen = false;
            ++it;
            continue;
        }
        RecordOverlap(it->second, it->first, false);
        it = overlaps_.erase(it);
    }
}

// These overlaps have no b2Contact, so Box2D sends no end for them when the fixture goes. If the
// fixture is merely rebuilt and found again before the next Dispatch, the end and the new begin
// cancel out there.
void ContactBook::ForgetShape(const Collider2D& c) {
    for (auto it = overlaps_.begin(); it != overlaps_.end();) {
        if (it->first.first != c.serial_ && it->first.second != c.serial_) {
            ++it;
            continue;
        }
        RecordOverlap(it->second, it->first, false);
        it = overlaps_.erase(it);
    }
}

// Sends the exits at once and marks the pairs unannounced. When the fixture's own ends arrive
// later, Dispatch brings the count to zero and erases the pair without a second exit.
void ContactBook::ShapeDestroyed(const Collider2D& c) {
    std::vector<Event> exits;
    for (auto& [key, p] : pairs_) {
        if (!p.announced || (key.first != c.serial_ && key.second != c.serial_)) continue;
        p.announced = false;  // its end, recorded later, stays quiet
        p.justEntered = false;
        if (p.trigger) --announcedTriggers_;
        exits.push_back(
            {p.trigger ? Kind::TriggerExit : Kind::CollisionExit, key, p.a, p.b, p.bodyObjectA, p.bodyObjectB, Raw{}});
    }
    for (const Event& e : exits) Deliver(e);
}

void ContactBook::Dispatch() {
    // Held triggers need a stay on every call, so an empty buffer alone is no reason to return.
    if (buffer_.empty() && announcedTriggers_ == 0) return;
    // Taking the buffer away first leaves anything recorded by the callbacks below for the next
    // Dispatch.
    std::vector<Raw> raw = std::move(buffer_);
    buffer_.clear();
    for (Raw& r : raw) {
        Pair& p = pairs_[r.key];
        if (!p.a && !p.b && p.touching == 0) {
            p.a = r.a;
            p.b = r.b;
        }
        // An announced pair whose fixture is rebuilt goes 1, 0, 1 here and causes neither exit nor
        // enter. The geometry kept for the enter is that of the begin that raised the count from
        // zero.
        if (r.begin) {
            if (p.touching++ == 0 && !p.announced) p.info = r;
        } else if (p.touching > 0) {
            --p.touching;
        }
        // The flag puts a key into changed_ once, however many records the pair has.
        if (!p.changed) {
            p.changed = true;
            changed_.push_back(r.key);
        }
    }
    std::sort(changed_.begin(), changed_.end());

    std::vector<Event> enters, stays, exits;
    for (const PairKey& key : changed_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        p.changed = false;
        if (!p.announced && p.touching > 0) {
            Collider2D* a = p.a.get();
            Collider2D* b = p.b.get();
            if (!Live(a) || !Live(b)) continue;  // being removed: its end is on the way
            p.announced = true;
            p.justEntered = true;
            // Fixed at the enter, so that the exit is of the same kind even if isTrigger is
            // switched in between.
            p.trigger = p.info.sensor;
            Rigidbody2D* ra = a->attachedRigidbody();
            Rigidbody2D* rb = b->attachedRigidbody();
            // Kept only when the body sits on another object; otherwise the same behaviours would
            // be collected twice and called twice.
            p.bodyObjectA = ra && ra->gameObject() != a->gameObject() ? ra->gameObject() : nullptr;
            p.bodyObjectB = rb && rb->gameObject() != b->gameObject() ? rb->gameObject() : nullptr;
            if (p.trigger) ++announcedTriggers_;
            enters.push_back({p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, key, p.a, p.b, p.bodyObjectA,
                              p.bodyObjectB, p.info});
        } else if (p.touching == 0) {
            // A pair that began and ended since the last call was never announced, so it is erased
            // without a callback.
            if (p.announced) {
                if (p.trigger) --announcedTriggers_;
                exits.push_back({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, key, p.a, p.b, p.bodyObjectA,
                                 p.bodyObjectB, Raw{}});
            }
            pairs_.erase(it);
        }
    }
    changed_.clear();
    if (announcedTriggers_ > 0) {
        for (auto& [key, p] : pairs_) {
            if (!p.announced || !p.trigger || p.touching == 0) continue;
            // A trigger entered in this call skips one stay; from the next call on it gets one
            // each time while it touches.
            if (p.justEntered) {
                p.justEntered = false;
                continue;
            }
            stays.push_back({Kind::TriggerStay, key, p.a, p.b, p.bodyObjectA, p.bodyObjectB, Raw{}});
        }
    }
    for (const Event& e : enters) Deliver(e);
    for (const Event& e : stays) Deliver(e);
    for (const Event& e : exits) Deliver(e);
}

void ContactBook::Deliver(const Event& e) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) return;  // a destroyed shape ends its contacts quietly
    const bool enter = e.kind == Kind::TriggerEnter || e.kind == Kind::CollisionEnter;
    if (enter && (!Live(a) || !Live(b))) {
        // Switched off by an earlier callback of this step: as if it never began, so no exit follows.
        auto it = pairs_.find(e.key);
        // The pair keeps its touch count and stays in the map, so its end still finds it and
        // erases it. Only the announcement is taken back, along with its share of
        // announcedTriggers_.
        if (it != pairs_.end() && it->second.announced) {
            it->second.announced = false;
            it->second.justEntered = false;
            if (it->second.trigger) --announcedTriggers_;
        }
        return;
    }
    // The shape with the lower serial hears first. Its callbacks may change the other shape, which
    // is why DeliverSide checks both again.
    DeliverSide(e, *a, *b, e.bodyObjectA.get(), true);
    DeliverSide(e, *b, *a, e.bodyObjectB.get(), false);
}

namespace {
// Tells the contact from self's side: normals point towards self and the velocity is other's minus
// self's. If b falls at (0, -5) onto a resting a with normal (0, 1), a receives normal (0, -1) and
// velocity (0, -5), b receives (0, 1) and (0, 5).
Collision2D MakeCollision(Collider2D& self, Collider2D& other, const Vector2& normal, const Vector2* points,
                          const float* separations, int pointCount, Vector2 relativeVelocity, bool selfIsA) {
    Collision2D col;
    col.collider = &other;
    col.otherCollider = &self;
    col.rigidbody = other.attachedRigidbody();
    col.gameObject = other.gameObject();
    col.transform = other.transform();
    const float towardsSelf = selfIsA ? -1.f : 1.f;
    col.relativeVelocity = relativeVelocity * (selfIsA ? 1.f : -1.f);
    for (int i = 0; i < pointCount; ++i) col.contacts.push_back({points[i], normal * towardsSelf, separations[i]});
    return col;
}
}  // namespace

void ContactBook::DeliverSide(const Event& e, Collider2D& self, Collider2D& other, GameObject* bodyObject,
                              bool selfIsA) {
    const bool exit = e.kind == Kind::TriggerExit || e.kind == Kind::CollisionExit;
    // Enter and stay need both shapes still on (an earlier callback may have switched one off).
    if (!exit && (!Live(&self) || !Live(&other))) return;
    // Applies to exits too: an object on its way out hears nothing itself, while the other side
    // still gets its exit.
    if (self.gameObject()->IsDestroyRequested()) return;
    std::vector<Ref<Behaviour>> receivers;
    CollectBehaviours(self.gameObject(), receivers);
    CollectBehaviours(bodyObject, receivers);
    Collision2D collision;
    if (e.kind == Kind::CollisionEnter || e.kind == Kind::CollisionExit)
        collision = MakeCollision(self, other, e.info.normal, e.info.points, e.info.separations, e.info.pointCount,
                                  e.info.relativeVelocity, selfIsA);
    // Indexed by the value of Kind, so the names must stay in the order of its enumerators.
    static constexpr const char* kNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D",
                                             "OnCollisionEnter2D", "OnCollisionExit2D"};
    const char* what = kNames[static_cast<int>(e.kind)];
    for (const Ref<Behaviour>& r : receivers) {
        Behaviour* b = r.get();
        // Asked before each call, since an earlier receiver may have disabled or destroyed this
        // one.
        if (!Receives(b)) continue;
        world_.Guarded(b, what, [&] {
            switch (e.kind) {
                case Kind::TriggerEnter: b->OnTriggerEnter2D(other); break;
                case Kind::TriggerStay: b->OnTriggerStay2D(other); break;
                case Kind::TriggerExit: b->OnTriggerExit2D(other); break;
                case Kind::CollisionEnter: b->OnCollisionEnter2D(collision); break;
                case Kind::CollisionExit: b->OnCollisionExit2D(collision); break;
            }
        });
    }
}

}  // namespace kp
