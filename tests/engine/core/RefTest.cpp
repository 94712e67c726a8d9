/*
 * Checks that a Ref follows the life of its object or component and turns empty once that is gone,
 * which a raw pointer cannot show. Destroy only schedules the removal; it takes effect at the end
 * of a frame, so the tests look at the Ref both before and after running one.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

class Holder : public Behaviour {
public:
    Ref<GameObject> target;
    int touched = 0;
    void Update() override {
        target->SetActive(true);  // throws MissingReference once the target is gone
        ++touched;
    }
};

class RefTest : public WorldTest {};

TEST_F(RefTest, EmptiesAtTheEndOfTheFrameOfDestroy) {
    GameObject* g = world->CreateObject("g");
    Behaviour* b = g->AddComponent<Behaviour>();
    Ref<GameObject> rg(g);
    Ref<Behaviour> rb(b);
    // The Ref to the base type follows the same component and so must empty together with rb.
    Ref<Component> base = rb;
    Object::Destroy(g);
    EXPECT_TRUE(rg && rb && base);
    Frames(1);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(base);
    EXPECT_EQ(rg.get(), nullptr);
    // A new object may reuse the memory and the slot; the old reference stays empty.
    GameObject* again = world->CreateObject("again");
    EXPECT_FALSE(rg);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(RefTest, DestroyingAComponentLeavesItsObject) {
    GameObject* g = world->CreateObject("g");
    Ref<Behaviour> rb(g->AddComponent<Behaviour>());
    Object::Destroy(rb.get());
    Frames(1);
    EXPECT_FALSE(rb);
    EXPECT_EQ(g->GetComponent<Behaviour>(), nullptr);
    // Zero although the object still has its transform, so components() does not list that one.
    EXPECT_EQ(g->components().size(), 0u);
}

TEST_F(RefTest, LateUseOfAnEmptyRefIsLoggedNotACrash) {
    auto* h = world->CreateObject("h")->AddComponent<Holder>();
    h->target = world->CreateObject("t");
    Frames(1);
    EXPECT_EQ(h->touched, 1);
    Object::Destroy(h->target.get());
    // Only the first of these frames still finds the target, giving 1 + 1 = 2; in the other two
    // the throw comes before the increment.
    Frames(3);
    EXPECT_EQ(h->touched, 2);  // the frame of the destroy still saw it
    EXPECT_TRUE(log.Contains("destroyed"));
}

TEST_F(RefTest, DelayedDestroyWaitsGameTime) {
    Ref<GameObject> g(world->CreateObject("g"));
    Object::Destroy(g.get(), 0.5f);
    Frames(24);
    EXPECT_TRUE(g);
    // 24 frames are 0.48 s; this one reaches 0.5 s, and the object is gone by its end.
    Frames(1);
    EXPECT_FALSE(g);
}

}  // namespace
}  // namespace kp::test
