// Bodies and shapes that destroy, deactivate, switch off, retype and resize each other from
// their own contact callbacks and from Update: every callback must find a live receiver and a
// live other shape, and the run must stay clean under the sanitizers.
#include "tests/engine/physics/PhysicsFixture.h"

namespace kp::test {
namespace {

struct Tally {
    int callbacks = 0;
    int intoDead = 0;  // a callback into a receiver that should not hear any
};

class Chaos : public Behaviour {
public:
    Tally* tally = nullptr;
    bool acts = true;
    void OnTriggerEnter2D(Collider2D& other) override { Hear(other); }
    void OnTriggerStay2D(Collider2D& other) override { Hear(other); }
    void OnTriggerExit2D(Collider2D& other) override { Check(other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Hear(*c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Check(*c.collider); }
    void Update() override {
        if (Random::Range(0, 150) == 0) Act(nullptr);
    }

private:
    void Check(Collider2D& other) {
        ++tally->callbacks;
        const bool bad = !isActiveAndEnabled() || IsDestroyRequested() || gameObject()->IsDestroyRequested() ||
                         !Ref<Collider2D>(&other);
        tally->intoDead += bad;
    }
    void Hear(Collider2D& other) {
        Check(other);
        if (Random::Range(0, 25) == 0) Act(&other);
    }
    void Act(Collider2D* other) {
        if (!acts) return;
        auto* rb = GetComponent<Rigidbody2D>();
        switch (Random::Range(0, 7)) {
            case 0:
                if (other) Object::Destroy(other->gameObject());
                break;
            case 1: gameObject()->SetActive(false); break;
            case 2:
                if (auto* c = GetComponent<Collider2D>()) c->SetEnabled(!c->enabled());
                break;
            case 3:
                if (rb)
                    rb->bodyType = rb->bodyType == RigidbodyType2D::Dynamic ? RigidbodyType2D::Kinematic
                                                                            : RigidbodyType2D::Dynamic;
                break;
            case 4:
                if (auto* b = GetComponent<BoxCollider2D>())
                    b->size = {Random::Range(0.2f, 2.f), Random::Range(0.2f, 2.f)};
                break;
            case 5:
                if (rb) Object::Destroy(rb);
                break;
            default:
                if (auto* c = GetComponent<Collider2D>()) c->isTrigger = !c->isTrigger;
                break;
        }
    }
};

class ChurnTest : public PhysicsTest, public testing::WithParamInterface<std::uint64_t> {};

TEST_P(ChurnTest, CallbacksOnlyReachLiveReceiversAboutLiveShapes) {
    world = std::make_unique<World>(GetParam());
    Tally tally;
    std::vector<GameObject*> all;
    GameObject* ground = Box("ground", {0, -1}, {30, 1});
    // The ground and the zone only listen, so that there is always something to meet.
    for (GameObject* g : {ground, Box("zone", {0, 0.5f}, {10, 2}, {}, true)}) {
        auto* c = g->AddComponent<Chaos>();
        c->tally = &tally;
        c->acts = false;
    }
    for (int i = 0; i < 40; ++i) {
        const Vector2 at{Random::Range(-6.f, 6.f), Random::Range(3.f, 12.f)};
        const std::string name = std::to_string(i);  // (a literal + to_string trips a false -O3 warning)
        GameObject* g = i % 2 ? Box(name, at, {0.6f, 0.6f}, RigidbodyType2D::Dynamic)
                              : Circle(name, at, 0.3f, RigidbodyType2D::Dynamic);
        if (i % 5 == 0) g->GetComponent<Collider2D>()->isTrigger = true;
        g->AddComponent<Chaos>()->tally = &tally;
        all.push_back(g);
    }
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        for (auto& r : refs) {
            if (!r) continue;
            // Bring back the ones switched off or fallen through, for more contacts.
            if (frame % 20 == 0 && !r->activeSelf()) r->SetActive(true);
            if (r->transform()->position().y < -6.f) r->transform()->SetPosition(Vector3{0, 8, 0});
        }
        Physics2D::RaycastAll({-10, 0.5f}, {1, 0}, 20.f);
        Physics2D::OverlapPointAll({0, 1});
    }
    EXPECT_GT(tally.callbacks, 1000);  // the churn really ran
    EXPECT_EQ(tally.intoDead, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChurnTest, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace kp::test
