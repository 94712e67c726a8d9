// physics: contact bookkeeping inside the physics folder (not for game code): Box2D's
// listener only writes down what began and ended; after the step the book turns that into
// enter, stay and exit callbacks in a stable order.
#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2World;

namespace kp {

class Collider2D;
class GameObject;
class Rigidbody2D;
class World;

class ContactBook : public b2ContactListener {
public:
    explicit ContactBook(World& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    // Overlaps Box2D never reports: shapes of kinematic bodies that ask for every contact,
    // against static and kinematic shapes. Looked for after each step.
    void FindKinematicOverlaps(b2World& world, const std::vector<Rigidbody2D*>& bodies);
    // The shape's fixture is about to go: its looked-for overlaps end with it.
    void ForgetShape(const Collider2D& c);
    // The shape is being destroyed: the other sides hear their exits now, while it still exists.
    void ShapeDestroyed(const Collider2D& c);
    // Delivers the callbacks of everything written down since the last call.
    void Dispatch();

    std::uint64_t NextSerial() { return nextSerial_++; }

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // One begin or end, oriented so that `a` has the lower serial.
    struct Raw {
        Ref<Collider2D> a, b;
        PairKey key;
        bool begin = false;
        bool sensor = false;
        Vector2 normal{};  // from a to b
        Vector2 points[2]{};
        float separations[2]{};
        int pointCount = 0;
        Vector2 relativeVelocity{};  // b's minus a's
    };
    struct Pair {
        Ref<Collider2D> a, b;
        Ref<GameObject> bodyObjectA, bodyObjectB;  // attached bodies' objects, kept for the exit
        int touching = 0;
        bool announced = false;
        bool trigger = false;
        bool changed = false;
        bool justEntered = false;  // no stay in the step of the enter
        Raw info;
    };
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Kind kind;
        PairKey key;
        Ref<Collider2D> a, b;
        Ref<GameObject> bodyObjectA, bodyObjectB;
        Raw info;
    };
    struct Overlap {
        Ref<Collider2D> a, b;
        bool sensor = false;
        bool seen = false;
    };

    void Record(b2Contact* contact, bool begin);
    void RecordOverlap(const Overlap& o, const PairKey& key, bool begin);
    void Deliver(const Event& e);
    void DeliverSide(const Event& e, Collider2D& self, Collider2D& other, GameObject* bodyObject, bool selfIsA);

    World& world_;
    std::vector<Raw> buffer_;
    std::map<PairKey, Pair> pairs_;
    std::vector<PairKey> changed_;
    int announcedTriggers_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::map<PairKey, Overlap> overlaps_;
};

}  // namespace kp
