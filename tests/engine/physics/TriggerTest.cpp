/*
 * Follows trigger overlaps from enter through stay to exit, as recorded by both sides. A test
 * places or drives a body into the zone, runs a known number of frames and compares exact counts,
 * so the arithmetic rests on one physics step per frame: the step of entry gives an enter, and
 * each later step with the overlap gives a stay. Other cases end the overlap by deactivating,
 * disabling or resizing, or use child colliders and kinematic bodies.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace kp::test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A static trigger zone at the origin and a weightless ball that a test moves through it
    // (contacts need one dynamic body, as with Box2D itself).
    void SetUp() override {
        // The zone covers -1..1 on both axes and the ball starts well outside it, so nothing is
        // heard until a test moves something.
        zone = Box("zone", {0, 0}, {2, 2}, {}, true);
        zoneLog = zone->AddComponent<ContactRecorder>();
        ball = Circle("ball", {-5, 0}, 0.25f, RigidbodyType2D::Dynamic);
        ball->GetComponent<Rigidbody2D>()->gravityScale = 0.f;
        ballLog = ball->AddComponent<ContactRecorder>();
    }
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    ContactRecorder* zoneLog = nullptr;
    ContactRecorder* ballLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayEveryStepAfterItExitOnce) {
    Frames(2);
    EXPECT_TRUE(zoneLog->calls.empty());
    ball->transform()->SetPosition(Vector3{0, 0, 0});
    Frames(1);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"TriggerEnter:ball"}));
    EXPECT_EQ(ballLog->calls, (std::vector<std::string>{"TriggerEnter:zone"}));
    Frames(5);  // one physics step per frame
    EXPECT_EQ(zoneLog->Count("TriggerStay:ball"), 5);
    EXPECT_EQ(ballLog->Count("TriggerStay:zone"), 5);
    ball->transform()->SetPosition(Vector3{5, 0, 0});
    Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:ball"), 1);
    // Still 5: the step that notices the ball has gone sends an exit and no further stay.
    EXPECT_EQ(zoneLog->Count("TriggerStay:ball"), 5);
    ASSERT_FALSE(ballLog->calls.empty());
    EXPECT_EQ(ballLog->calls.back(), "TriggerExit:zone");
}

TEST_F(TriggerTest, StaysFollowTheFixedStepsNotTheFrames) {
    ball->transform()->SetPosition(Vector3{0, 0, 0});
    // Uses up the enter, so that all five steps of the next tick count as stays.
    Frames(1);
    world->Tick(0.1);  // five fixed steps in one frame
    EXPECT_EQ(zoneLog->Count("TriggerStay:ball"), 5);
    // At time scale 0 frames still run but no fixed step does, so the count must not move.
    world->SetTimeScale(0.f);
    Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerStay:ball"), 5);
}

TEST_F(TriggerTest, BallMovedByItsVelocityEntersAndLeaves) {
    ball->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});  // 0.2 units a step
    // 10 units a second for 1.2 seconds carries the ball 12 units, from -5 to 7. It touches the
    // zone while its centre is within 1.25 of the origin, about 12 steps, so more than 5 stays
    // leaves a wide margin.
    Seconds(1.2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay:ball"), 5);
    EXPECT_NEAR(Pos(ball).x, 7.f, 0.01f);
}

TEST_F(TriggerTest, DeactivatingOneSideSendsTheExitToTheOtherOnly) {
    ball->transform()->SetPosition(Vector3{0, 0, 0});
    // The first step gives the enter and the second the single stay expected below; deactivation
    // must not add another.
    Frames(2);
    ball->SetActive(false);
    Frames(2);
    EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 1);
    EXPECT_EQ(ballLog->Count("TriggerExit:zone"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerStay:ball"), 1);
    ball->SetActive(true);
    // The ball is still at the origin, so coming back is a new overlap and both sides hear a
    // second enter.
    Frames(1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:ball"), 2);
    EXPECT_EQ(ballLog->Count("TriggerEnter:zone"), 2);
}

TEST_F(TriggerTest, SwitchingTheColliderOffEndsTheOverlap) {
    ball->transform()->SetPosition(Vector3{0, 0, 0});
    Frames(1);
    // Only the shape goes; the object stays active. That is why the zone hears this exit, unlike a
    // deactivated object.
    zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ballLog->Count("TriggerExit:zone"), 1);
    EXPECT_EQ(ballLog->Count("TriggerStay:zone"), 0);
    // The zone's behaviours are still live: they hear that their own shape left.
    EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 1);
}

TEST_F(TriggerTest, ResizingAShapeInPlaceKeepsTheOverlapGoing) {
    ball->transform()->SetPosition(Vector3{0.5f, 0, 0});
    Frames(1);
    // The ball covers x = 0.25..0.75, inside the zone both before and after it grows. If the
    // resize replaced the contact, an extra exit and enter would show up.
    zone->GetComponent<BoxCollider2D>()->size = {3, 3};
    Frames(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerStay:ball"), 2);
    // The zone now reaches only x = 0.1, short of the ball's edge at 0.25, so the overlap ends
    // although neither object moved.
    zone->GetComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    Frames(1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 1);
}

TEST_F(TriggerTest, ColliderOnAChildReportsToTheBodyObjectToo) {
    GameObject* catcher = world->CreateObject("catcher");
    catcher->transform()->SetPosition(Vector3{-5, 3, 0});
    catcher->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* catcherLog = catcher->AddComponent<ContactRecorder>();
    GameObject* area = world->CreateObject("area", catcher->transform());
    // The local offset puts the child at (-5, 0), right on the resting ball, while the body object
    // sits 3 units higher and has no collider of its own.
    area->transform()->SetLocalPosition(Vector3{0, -3, 0});
    auto* areaBox = area->AddComponent<BoxCollider2D>();
    areaBox->isTrigger = true;
    auto* areaLog = area->AddComponent<ContactRecorder>();
    Frames(1);
    EXPECT_EQ(areaBox->attachedRigidbody(), catcher->GetComponent<Rigidbody2D>());
    // At 50 units a second the body falls 1 unit per step and takes the child's shape with it.
    catcher->GetComponent<Rigidbody2D>()->SetVelocity({0, -50});  // area drops off the ball
    Frames(1);
    EXPECT_EQ(areaLog->Count("TriggerEnter:ball"), 1);
    EXPECT_EQ(catcherLog->Count("TriggerEnter:ball"), 1);
    // The ball is told about the object that holds the collider, not the one that holds the body.
    EXPECT_EQ(ballLog->Count("TriggerEnter:area"), 1);
    Frames(3);
    EXPECT_EQ(areaLog->Count("TriggerExit:ball"), 1);
    EXPECT_EQ(catcherLog->Count("TriggerExit:ball"), 1);
}

TEST_F(TriggerTest, KinematicBodiesMeetNonDynamicShapesOnlyWhenAskedTo) {
    struct Case {
        bool fullContacts;
        bool zoneKinematic;
        int enters;
    };
    // The rounds share one zone, and the last adds a body to it that is never removed, so the
    // static-zone cases have to come first.
    for (Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.fullContacts << c.zoneKinematic);
        GameObject* kin = Circle("kin", {-5, 0}, 0.25f, RigidbodyType2D::Kinematic);
        kin->GetComponent<Rigidbody2D>()->useFullKinematicContacts = c.fullContacts;
        auto* kinLog = kin->AddComponent<ContactRecorder>();
        if (c.zoneKinematic) zone->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        // Every round names its object "kin", so lines from earlier rounds would be counted again.
        // `kinLog` needs no clearing because it is new each time.
        zoneLog->calls.clear();
        Frames(1);
        kin->transform()->SetPosition(Vector3{0, 0, 0});
        Frames(3);
        EXPECT_EQ(zoneLog->Count("TriggerEnter:kin"), c.enters);
        EXPECT_EQ(kinLog->Count("TriggerEnter:zone"), c.enters);
        // Three frames give one enter and two stays, or nothing at all when the pair is ignored.
        EXPECT_EQ(zoneLog->Count("TriggerStay:kin"), 2 * c.enters);
        kin->GetComponent<Rigidbody2D>()->SetVelocity({20, 0});
        // 20 units a second is 0.4 a step, so eight steps cover 3.2 units, past the 1.25 at which
        // the shapes part.
        Frames(8);
        EXPECT_EQ(zoneLog->Count("TriggerExit:kin"), c.enters);
        Object::Destroy(kin);
        Frames(1);
    }
}

// Nothing moves here: a kinematic body is not pushed out of the wall, so the contacts can end only
// because the shapes are switched off. The zone loses its collider and the wall its whole object,
// covering both ways for a trigger and a solid pair.
TEST_F(TriggerTest, SwitchingOffAShapeEndsItsKinematicOverlap) {
    GameObject* kin = Box("kin", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    kin->GetComponent<Rigidbody2D>()->useFullKinematicContacts = true;
    auto* kinLog = kin->AddComponent<ContactRecorder>();
    GameObject* wall = Box("wall", {0.5f, 0}, {1, 1});
    Frames(1);
    EXPECT_EQ(kinLog->Count("TriggerEnter:zone"), 1);
    EXPECT_EQ(kinLog->Count("CollisionEnter:wall"), 1);
    zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
    wall->SetActive(false);
    Frames(1);
    EXPECT_EQ(kinLog->Count("TriggerExit:zone"), 1);
    EXPECT_EQ(kinLog->Count("CollisionExit:wall"), 1);
    // The shapes went off right after the step of entry, so no later step may report the overlap
    // as continuing.
    EXPECT_EQ(kinLog->Count("TriggerStay:zone"), 0);
}

}  // namespace
}  // namespace kp::test
