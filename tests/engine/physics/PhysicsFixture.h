// Shared fixture of the physics tests: shapes by one call, and a behaviour that writes down
// the contact callbacks it receives.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "tests/support/TestWorld.h"

namespace kp::test {

// Lines such as "TriggerEnter:ball" (the other object's name).
class ContactRecorder : public Behaviour {
public:
    // One line per callback in order of arrival, so tests can compare the whole list as well as
    // count lines.
    std::vector<std::string> calls;
    std::vector<std::string>* mirror = nullptr;  // outlives the recorder's object
    // Both values come from the latest collision enter; trigger callbacks leave them alone.
    Vector2 lastNormal{};
    Vector2 lastRelativeVelocity{};

    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Without contact points the previous normal stays, which is zero if no collision has
        // supplied one yet.
        if (!c.contacts.empty()) lastNormal = c.contacts.front().normal;
        lastRelativeVelocity = c.relativeVelocity;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.collider); }

    // Compares whole lines, so "TriggerEnter:ball" does not count a line for an object named
    // "ball2". Each match adds 1, and a line that never came gives 0.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& c : calls) n += c == line;
        return n;
    }

private:
    void Note(const char* what, Collider2D& other) {
        // The name is copied into the line during the callback, so the record stays readable after
        // the other object is destroyed.
        calls.push_back(std::string(what) + ":" + other.gameObject()->name);
        // The second copy lets a test read what was heard after the recorder, and `calls` with it,
        // has been destroyed.
        if (mirror) mirror->push_back(calls.back());
    }
};

// Builds objects in the current `world`; the pointers returned are not owned by the test and must
// not be used once that world is reset or the object destroyed.
class PhysicsTest : public WorldTest {
protected:
    // A box at `pos`; with a body of `type` when given, static otherwise.
    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, std::optional<RigidbodyType2D> type = {},
                    bool trigger = false) {
        GameObject* g = world->CreateObject(name);
        g->transform()->SetPosition(pos);
        // An empty `type` adds no Rigidbody2D at all, which is what makes the shape static.
        if (type) g->AddComponent<Rigidbody2D>()->bodyType = *type;
        auto* box = g->AddComponent<BoxCollider2D>();
        // Size and trigger flag are written after the component was added, so tests depend on
        // later steps and queries picking up changed fields.
        box->size = size;
        box->isTrigger = trigger;
        return g;
    }
    GameObject* Circle(const std::string& name, Vector2 pos, float radius, std::optional<RigidbodyType2D> type = {},
                       bool trigger = false) {
        GameObject* g = world->CreateObject(name);
        g->transform()->SetPosition(pos);
        if (type) g->AddComponent<Rigidbody2D>()->bodyType = *type;
        auto* c = g->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return g;
    }
    static Vector2 Pos(GameObject* g) { return g->transform()->position().xy(); }
    // Looked up on each call, so it follows a test that replaces `world`.
    PhysicsModule& physics() { return world->Get<PhysicsModule>(); }
};

}  // namespace kp::test
