#include "tests/engine/physics/PhysicsFixture.h"

namespace kp::test {
namespace {

// Destroys or deactivates a target from inside its contact callback.
class Reactor : public ContactRecorder {
public:
    enum class Act { None, DestroyOther, DeactivateOther, DisableOwnCollider, DestroySelf };
    Act act = Act::None;
    void OnTriggerEnter2D(Collider2D& other) override {
        ContactRecorder::OnTriggerEnter2D(other);
        switch (act) {
            case Act::DestroyOther: Object::Destroy(other.gameObject()); break;
            case Act::DeactivateOther: other.gameObject()->SetActive(false); break;
            case Act::DisableOwnCollider: GetComponent<Collider2D>()->SetEnabled(false); break;
            case Act::DestroySelf: Object::Destroy(gameObject()); break;
            case Act::None: break;
        }
    }
};

class LifecycleTest : public PhysicsTest {
protected:
    // Two trigger zones side by side, entered in the same step by one weightless ball.
    void SetUp() override {
        first = Box("first", {0, 0}, {1, 1}, {}, true);
        second = Box("second", {0.4f, 0}, {1, 1}, {}, true);
        firstLog = first->AddComponent<Reactor>();
        secondLog = second->AddComponent<Reactor>();
        ball = Circle("ball", {-5, 0}, 0.25f, RigidbodyType2D::Dynamic);
        ball->GetComponent<Rigidbody2D>()->gravityScale = 0.f;
        ballLog = ball->AddComponent<ContactRecorder>();
    }
    void Enter() {
        ball->transform()->SetPosition(Vector3{0.2f, 0, 0});
        Frames(1);
    }
    GameObject *first = nullptr, *second = nullptr, *ball = nullptr;
    Reactor *firstLog = nullptr, *secondLog = nullptr;
    ContactRecorder* ballLog = nullptr;
};

TEST_F(LifecycleTest, DestroyedInACallbackHearsNothingMoreAndOthersHearItLeave) {
    firstLog->act = Reactor::Act::DestroyOther;
    std::vector<std::string> ballHeard;
    ballLog->mirror = &ballHeard;
    Ref<ContactRecorder> ballRef(ballLog);
    Enter();
    // The first zone hears first (creation order) and destroys the ball: the ball hears
    // nothing more, the second zone never heard it come, and the first one hears it leave.
    EXPECT_TRUE(ballHeard.empty());
    EXPECT_EQ(firstLog->calls, (std::vector<std::string>{"TriggerEnter:ball", "TriggerExit:ball"}));
    EXPECT_TRUE(secondLog->calls.empty());
    Frames(3);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(firstLog->calls.size(), 2u);
    EXPECT_TRUE(secondLog->calls.empty());
    EXPECT_TRUE(ballHeard.empty());
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(LifecycleTest, DeactivatedInACallbackGetsNoFurtherCallbacks) {
    firstLog->act = Reactor::Act::DeactivateOther;
    Enter();
    Frames(3);
    EXPECT_TRUE(ballLog->calls.empty());
    EXPECT_TRUE(secondLog->calls.empty());  // its enter was dropped, so no exit either
    // The first zone hears that the ball left.
    EXPECT_EQ(firstLog->calls, (std::vector<std::string>{"TriggerEnter:ball", "TriggerExit:ball"}));
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0})->gameObject(), first);
}

TEST_F(LifecycleTest, ColliderSwitchedOffInItsCallbackStopsItsOtherContacts) {
    // Like a popped balloon: its own enter switches the shape off.
    Reactor* ballReactor = ball->AddComponent<Reactor>();
    ballReactor->act = Reactor::Act::DisableOwnCollider;
    Enter();
    EXPECT_EQ(firstLog->calls, (std::vector<std::string>{"TriggerEnter:ball"}));
    EXPECT_TRUE(secondLog->calls.empty());
    Frames(2);
    EXPECT_EQ(firstLog->Count("TriggerExit:ball"), 1);
    EXPECT_EQ(firstLog->Count("TriggerStay:ball"), 0);
    EXPECT_EQ(secondLog->calls.size(), 0u);  // never entered, so never left
}

TEST_F(LifecycleTest, DisabledBehaviourAndInactiveObjectAreSkipped) {
    firstLog->SetEnabled(false);
    Enter();
    Frames(2);
    EXPECT_TRUE(firstLog->calls.empty());
    EXPECT_EQ(secondLog->Count("TriggerEnter:ball"), 1);
    EXPECT_EQ(ballLog->Count("TriggerEnter:first"), 1);
    second->SetActive(false);
    Frames(2);
    EXPECT_EQ(secondLog->Count("TriggerExit:ball"), 0);
    EXPECT_EQ(ballLog->Count("TriggerExit:second"), 1);
}

TEST_F(LifecycleTest, DestroyingAShapeTellsTheOthersOnceAndNeverTheDestroyed) {
    std::vector<std::string> secondHeard;
    secondLog->mirror = &secondHeard;
    Enter();
    Object::Destroy(second);
    Frames(3);
    EXPECT_EQ(ballLog->Count("TriggerExit:second"), 1);
    EXPECT_EQ(secondHeard, (std::vector<std::string>{"TriggerEnter:ball"}));
    EXPECT_EQ(ballLog->Count("TriggerStay:first"), 3);
    EXPECT_EQ(physics().colliderCount(), 2u);
    // Destroying only the shape: both objects live on and hear that the overlap ended.
    Object::Destroy(first->GetComponent<BoxCollider2D>());
    Frames(2);
    EXPECT_EQ(ballLog->Count("TriggerExit:first"), 1);
    EXPECT_EQ(firstLog->Count("TriggerExit:ball"), 1);
    EXPECT_EQ(ballLog->Count("TriggerStay:first"), 3);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0})->gameObject(), ball);
}

TEST_F(LifecycleTest, ShapesBuiltInAScopeUseTheFieldsSetAfterAdding) {
    {
        World::BuildScope scope(*world);
        GameObject* g = world->CreateObject("late");
        auto* box = g->AddComponent<BoxCollider2D>();
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, -1)->gameObject(), first);
        box->size = {4, 4};
        g->transform()->SetPosition(Vector3{20, 0, 0});
        EXPECT_EQ(Physics2D::OverlapPoint({21.5f, 0}), nullptr);  // not enabled yet
    }
    ASSERT_NE(Physics2D::OverlapPoint({21.5f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({21.5f, 0})->gameObject()->name, "late");
}

TEST_F(LifecycleTest, TearingDownTheRunSendsNothing) {
    // A zone nested under a root: when everything goes, it must not hear the ball leave.
    GameObject* root = world->CreateObject("root");
    GameObject* nested = Box("nested", {0.2f, 0}, {1, 1}, {}, true);
    nested->transform()->SetParent(root->transform());
    std::vector<std::string> heard;
    nested->AddComponent<ContactRecorder>()->mirror = &heard;
    Enter();
    EXPECT_EQ(heard, (std::vector<std::string>{"TriggerEnter:ball"}));
    world.reset();
    EXPECT_EQ(heard, (std::vector<std::string>{"TriggerEnter:ball"}));
}

}  // namespace
}  // namespace kp::test
