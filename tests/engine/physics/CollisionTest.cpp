/*
 * Drops a dynamic ball onto a static box and checks which contact callbacks each side records,
 * through a ContactRecorder on both objects. SetUp builds the pair, a test may change it before
 * the first step, then simulated time runs and the logs are compared. The cases cover solid
 * landing and leaving, a trigger on one side only, and the order in which several contacts of one
 * step are delivered.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace kp::test {
namespace {

class CollisionTest : public PhysicsTest {
protected:
    void SetUp() override {
        ground = Box("ground", {0, 0}, {10, 1});
        groundLog = ground->AddComponent<ContactRecorder>();
        ball = Circle("ball", {0, 2}, 0.5f, RigidbodyType2D::Dynamic);
        ballLog = ball->AddComponent<ContactRecorder>();
    }
    GameObject* ground = nullptr;
    GameObject* ball = nullptr;
    ContactRecorder* groundLog = nullptr;
    ContactRecorder* ballLog = nullptr;
};

TEST_F(CollisionTest, FallingBallEntersOnceRestsAndExitsWhenThrownUp) {
    Seconds(1.5);
    // The recorder notes only enter and exit for solid contacts, so a ball at rest adds no lines
    // and the whole list can be compared.
    EXPECT_EQ(ballLog->calls, (std::vector<std::string>{"CollisionEnter:ground"}));
    EXPECT_EQ(groundLog->calls, (std::vector<std::string>{"CollisionEnter:ball"}));
    EXPECT_NEAR(Pos(ball).y, 1.0f, 0.05f);  // resting on the ground's top at 0.5
    // Normals point from the other shape towards the receiver.
    EXPECT_NEAR(ballLog->lastNormal.y, 1.f, 1e-4f);
    EXPECT_NEAR(groundLog->lastNormal.y, -1.f, 1e-4f);
    // The ball falls while the ground is still, so a positive y here means the other shape's
    // velocity minus the receiver's.
    EXPECT_GT(ballLog->lastRelativeVelocity.y, 1.f);
    EXPECT_LT(groundLog->lastRelativeVelocity.y, -1.f);

    ball->GetComponent<Rigidbody2D>()->AddForce({0, 8}, ForceMode2D::Impulse);
    Frames(10);
    EXPECT_EQ(ballLog->Count("CollisionExit:ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit:ball"), 1);
}

TEST_F(CollisionTest, TriggerOnOneSideMakesItATriggerPair) {
    ground->GetComponent<BoxCollider2D>()->isTrigger = true;
    Seconds(1);
    EXPECT_EQ(ballLog->Count("CollisionEnter:ground"), 0);
    EXPECT_EQ(ballLog->Count("TriggerEnter:ground"), 1);
    EXPECT_LT(Pos(ball).y, 0.f);  // fell through
}

TEST_F(CollisionTest, OrderOfDeliveryFollowsCreationOrder) {
    // Three balls landing in the same step: each side hears them in the order they were made.
    ball->SetActive(false);
    // Names and positions are shuffled so that creation order c, a, b matches neither alphabetical
    // order nor a sweep along x.
    const std::pair<const char*, float> drops[] = {{"c", 3.f}, {"a", -3.f}, {"b", 0.f}};
    for (auto [name, x] : drops) Circle(name, {x, 2}, 0.5f, RigidbodyType2D::Dynamic);
    Seconds(1.5);
    EXPECT_EQ(groundLog->calls, (std::vector<std::string>{"CollisionEnter:c", "CollisionEnter:a", "CollisionEnter:b"}));
}

}  // namespace
}  // namespace kp::test
