/*
 * Checks rigid bodies and the tie between body and transform in both directions: a step writes the
 * body's place into the transform, and a transform moved by game code moves the body. Tests set up
 * objects, let time pass with Frames or Seconds, then read positions, velocities, overlap queries
 * and the log. A frame is one physics step of 0.02 s, and many expected numbers are built on that.
 * Tests that need exact motion set the gravity themselves, often to zero.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace kp::test {
namespace {

class BodyTest : public PhysicsTest {
protected:
    Rigidbody2D* Body(GameObject* g) { return g->GetComponent<Rigidbody2D>(); }
};

TEST_F(BodyTest, GravityFromContentAndGravityScale) {
    Physics2D::gravity = Vector2{0, -20};
    GameObject* a = Box("a", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* b = Box("b", {5, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(b)->gravityScale = 0.5f;
    Seconds(1);
    // Speed is gravity times scale times time: 20 for a and, at half the scale, 10 for b.
    EXPECT_NEAR(Body(a)->velocity().y, -20.f, 0.01f);
    EXPECT_NEAR(Body(b)->velocity().y, -10.f, 0.01f);
    // The formula gives 20 / 2 = 10 units. Fixed steps that update speed before place land nearer
    // 20 * 0.0004 * 1275 = 10.2, hence the wide tolerance.
    EXPECT_NEAR(Pos(a).y, -10.f, 0.3f);
    // The transform is what the body says after each step.
    EXPECT_EQ(Pos(a), Body(a)->position());
}

TEST_F(BodyTest, BodyTypeChangesAtRunTime) {
    Physics2D::gravity = Vector2{0, -10};
    GameObject* g = Box("g", {0, 0}, {1, 1}, RigidbodyType2D::Static);
    Rigidbody2D* rb = Body(g);
    Seconds(0.5);
    EXPECT_EQ(Pos(g), Vector2(0, 0));
    // Assigning the type is enough to let the body fall. Half a second at 10 gives about 1.25
    // units, well past the limit below.
    rb->bodyType = RigidbodyType2D::Dynamic;
    Seconds(0.5);
    EXPECT_LT(Pos(g).y, -0.5f);
    rb->SetIsKinematic(true);
    // Setting the velocity also wipes out the speed gained in the fall, so y must hold still from
    // here.
    rb->SetVelocity({2, 0});
    const float y = Pos(g).y;
    Seconds(1);
    EXPECT_NEAR(Pos(g).x, 2.f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-6f);
    EXPECT_NEAR(Pos(g).y, y, 1e-4f);  // kinematic: no gravity
}

TEST_F(BodyTest, ForceActsForOneStepImpulseAtOnce) {
    Physics2D::gravity = Vector2{0, 0};
    GameObject* f = Box("f", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* i = Box("i", {5, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(f)->mass = 2.f;
    Body(i)->mass = 2.f;
    // A frame passes first, so that the mass of 2 is in place when the force and the impulse are
    // applied.
    Frames(1);
    Body(f)->AddForce({0, 100});
    Body(i)->AddForce({0, 100}, ForceMode2D::Impulse);
    // An impulse changes the speed at once, before any step: 100 / 2 = 50.
    EXPECT_NEAR(Body(i)->velocity().y, 50.f, 1e-3f);
    // Three frames, not one, show that the force is used up: one step gives 100 / 2 * 0.02 = 1,
    // while a force that stayed on would give 3.
    Frames(3);
    EXPECT_NEAR(Body(f)->velocity().y, 100.f / 2.f * 0.02f, 1e-4f);  // a * one step
    EXPECT_NEAR(Body(i)->velocity().y, 50.f, 1e-3f);
}

// A unit box of mass 2 has rotational inertia 2 * (1 + 1) / 12 = 1/3 about its centre.
TEST_F(BodyTest, TorqueActsForOneStepAngularImpulseAtOnce) {
    Physics2D::gravity = Vector2{0, 0};
    GameObject* t = Box("t", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* i = Box("i", {5, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    for (GameObject* g : {t, i}) {
        Body(g)->mass = 2.f;
        // Without drag the spin keeps its value over the frames and can be compared closely.
        Body(g)->angularDrag = 0.f;
    }
    Frames(1);
    Body(t)->AddTorque(1.f);
    Body(i)->AddTorque(1.f, ForceMode2D::Impulse);
    // An impulse of 1 on an inertia of 1/3 gives 3 radians a second. Angular velocity is read in
    // degrees, so about 171.9 is expected.
    EXPECT_NEAR(Body(i)->angularVelocity(), 3.f * Mathf::Rad2Deg, 1e-2f);
    EXPECT_EQ(Body(t)->angularVelocity(), 0.f);
    Frames(3);
    // The torque acts for a single step: 3 * 0.02 = 0.06 radians a second, about 3.44 degrees.
    EXPECT_NEAR(Body(t)->angularVelocity(), 3.f * 0.02f * Mathf::Rad2Deg, 1e-3f);  // one step of it
    EXPECT_NEAR(Body(i)->angularVelocity(), 3.f * Mathf::Rad2Deg, 1e-2f);
    EXPECT_GT(t->transform()->eulerAngles().z, 0.f);  // counter-clockwise, as the transform's angles
}

TEST_F(BodyTest, TransformMovedByGameCodeMovesTheBody) {
    Physics2D::gravity = Vector2{0, 0};
    GameObject* g = Circle("g", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    Body(g)->SetVelocity({1, 0});
    Seconds(1);
    EXPECT_NEAR(Pos(g).x, 1.f, 1e-4f);
    g->transform()->SetPosition(Vector3{10, 3, 7});
    Frames(1);
    // The body jumps to x 10 and then takes its normal step of 1 * 0.02 from there. The move does
    // not count as speed, so the velocity is still 1.
    EXPECT_NEAR(Pos(g).x, 10.02f, 1e-4f);
    EXPECT_NEAR(Pos(g).y, 3.f, 1e-4f);
    EXPECT_EQ(g->transform()->position().z, 7.f);  // depth is left alone
    EXPECT_NEAR(Body(g)->velocity().x, 1.f, 1e-6f);
    EXPECT_EQ(Physics2D::OverlapPoint({10.02f, 3})->gameObject(), g);
}

TEST_F(BodyTest, BodyUnderAMovingParentFollowsIt) {
    GameObject* holder = world->CreateObject("holder");
    GameObject* g = world->CreateObject("g", holder->transform());
    g->transform()->SetLocalPosition(Vector3{1, 0, 0});
    g->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    g->AddComponent<BoxCollider2D>();
    Frames(1);
    holder->transform()->SetPosition(Vector3{0, 4, 0});
    // No frame has run since the parent moved, so the query itself has to see the new place: local
    // (1, 0) under a parent at (0, 4).
    EXPECT_EQ(Physics2D::OverlapPoint({1, 4})->gameObject(), g);
    Frames(1);
    // Being carried is not a move of the child. The local position must match exactly, with no
    // rounding written back by the step.
    EXPECT_EQ(g->transform()->localPosition(), Vector3(1, 0, 0));
}

TEST_F(BodyTest, MovePositionReachesTheTargetInOneStep) {
    GameObject* g = Circle("g", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    Body(g)->SetVelocity({0, 1});
    Frames(1);
    // The body is already at y 0.02 after one step at speed 1. If its own velocity were added to
    // the move, it would end at 0.04.
    Body(g)->MovePosition({1, 0.02f});
    Frames(1);
    EXPECT_NEAR(Pos(g).x, 1.f, 1e-4f);
    EXPECT_NEAR(Pos(g).y, 0.02f, 1e-4f);
    EXPECT_NEAR(Body(g)->velocity().y, 1.f, 1e-6f);  // its own velocity is kept
    Body(g)->MovePosition({30, 0});                  // beyond one step's reach: a jump
    Frames(1);
    EXPECT_NEAR(Pos(g).x, 30.f, 1e-4f);
}

TEST_F(BodyTest, RotationSyncAndFreezeRotation) {
    Physics2D::gravity = Vector2{0, 0};
    GameObject* spin = Box("spin", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* frozen = Box("frozen", {5, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(frozen)->freezeRotation = true;
    Body(spin)->SetAngularVelocity(90.f);
    Body(frozen)->SetAngularVelocity(90.f);
    Seconds(1);
    // The estimate takes off a whole second's drag, 90 - 4.5 = 85.5. Drag builds up gradually, so
    // the real angle is nearer 87.8, which the tolerance of 3 covers.
    EXPECT_NEAR(spin->transform()->eulerAngles().z, 90.f - 90.f * 0.05f, 3.f);  // a little angular drag
    EXPECT_NEAR(Body(spin)->rotation(), spin->transform()->eulerAngles().z, 1e-3f);
    // Exactly zero: the frozen body was given the same spin and must not turn at all.
    EXPECT_EQ(frozen->transform()->eulerAngles().z, 0.f);
    spin->transform()->SetEulerAngles(Vector3{0, 0, 30});
    Frames(1);
    // The angle set on the transform becomes the body's, and one step of the remaining spin is
    // added to it.
    EXPECT_NEAR(Body(spin)->rotation(), 30.f + Body(spin)->angularVelocity() * 0.02f, 0.01f);
}

TEST_F(BodyTest, SimulatedOffFreezesAndHidesTheBody) {
    GameObject* g = Box("g", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Frames(1);
    Body(g)->SetSimulated(false);
    const Vector2 at = Pos(g);
    Seconds(0.5);
    EXPECT_EQ(Pos(g), at);
    // A body that is not simulated is missing from queries as well as from motion.
    EXPECT_EQ(Physics2D::OverlapPoint(at), nullptr);
    // Here the field is assigned directly, where the method was used above; both ways must work.
    Body(g)->simulated = true;
    Seconds(0.5);
    EXPECT_LT(Pos(g).y, at.y);
}

TEST_F(BodyTest, AddingABodyLaterTakesOverTheObjectsShapes) {
    // Made without a body type, the box has a shape but no body, and stands as static.
    GameObject* g = Box("g", {0, 0}, {1, 1});
    Frames(1);
    EXPECT_EQ(g->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    auto* rb = g->AddComponent<Rigidbody2D>();
    Seconds(0.5);
    EXPECT_EQ(g->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    EXPECT_LT(Pos(g).y, -0.5f);
    EXPECT_EQ(Physics2D::OverlapPoint(Pos(g))->gameObject(), g);
    // Only the body component is destroyed. The object and its shape stay, and the frame lets the
    // shape become static before its place is noted.
    Object::Destroy(rb);
    Frames(1);
    const Vector2 at = Pos(g);
    Frames(5);
    EXPECT_EQ(Pos(g), at);  // static again, where it was left
    EXPECT_EQ(Physics2D::OverlapPoint(at)->gameObject(), g);
}

TEST_F(BodyTest, BadValuesAreRefusedOrClamped) {
    GameObject* g = Box("g", {0, 0}, {0, 1}, RigidbodyType2D::Dynamic);  // zero width
    Rigidbody2D* rb = Body(g);
    rb->mass = -3.f;
    rb->SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0});
    rb->AddForce({1e30f, 0}, ForceMode2D::Impulse);  // finite, but a step would overflow it
    Physics2D::gravity = Vector2{0, std::numeric_limits<float>::quiet_NaN()};
    Seconds(1);
    EXPECT_TRUE(std::isfinite(Pos(g).x));
    EXPECT_TRUE(std::isfinite(Pos(g).y));
    EXPECT_LT(Pos(g).y, -1.f);  // kept the last good gravity
    // One expected line for each bad value above, in the same order, so that none is put right
    // silently.
    for (const char* line : {"too small", "mass, drag or gravity scale", "velocity: not a finite",
                             "AddForce: not a finite", "gravity: not a finite"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

// A small shape set very far from its moving body (an offset of a hundred thousand units for a
// third of a unit) would leave Box2D no inertia to work out: it is pulled in, said once, and
// the body falls as any other.
TEST_F(BodyTest, AShapeFarFromItsBodyForItsSizeIsPulledIn) {
    GameObject* g = world->CreateObject("far");
    g->AddComponent<Rigidbody2D>();
    auto* circle = g->AddComponent<CircleCollider2D>();
    circle->radius = 0.35f;
    // The circle's own share of the inertia, about 0.35 * 0.35 / 2 = 0.06 per unit of mass, is
    // lost in float rounding beside the squared offset of 1e10.
    circle->offset = {1e5f, 0};
    Seconds(1);
    EXPECT_TRUE(log.Contains("far: shape too far from its body for its size"));
    EXPECT_LT(Pos(g).y, -1.f);
    EXPECT_TRUE(std::isfinite(Pos(g).x));
}

TEST_F(BodyTest, NonFinitePlacesAndHugeShapesDoNotReachBox2D) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject* wall = Box("wall", {nan, 0}, {1, 1});
    GameObject* body = Box("body", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* huge = Box("huge", {0, -100}, {1e9f, 1});
    Frames(2);
    // The body has already had good steps, so it has a finite place to keep when this one is
    // refused. The wall was broken from the start.
    body->transform()->SetPosition(Vector3{Physics2D::kInfinity, 0, 0});
    Frames(2);
    EXPECT_TRUE(log.Contains("position or rotation of wall is not finite"));
    EXPECT_TRUE(log.Contains("position or rotation of body is not finite"));
    EXPECT_TRUE(log.Contains("too small or too large"));
    // The broken body stays where it was; once the place is good again it follows it.
    EXPECT_TRUE(std::isfinite(Body(body)->position().x));
    // No reset is needed: a finite position is enough to bring both objects back, even the wall
    // that never had one.
    body->transform()->SetPosition(Vector3{3, 0, 0});
    wall->transform()->SetPosition(Vector3{-3, 0, 0});
    Frames(1);
    EXPECT_NEAR(Body(body)->position().x, 3.f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0})->gameObject(), wall);
    // The oversized box is not dropped: it still covers a point 50,000 units from its centre.
    EXPECT_EQ(Physics2D::OverlapPoint({5e4f, -100})->gameObject(), huge);
}

TEST_F(BodyTest, BodiesUnderAMovingBodyRestingOnesAreCarriedMovingOnesAreFree) {
    // Like a thrown fruit and its pieces: the pieces are made first, the fruit's body last.
    Physics2D::gravity = Vector2{0, 0};
    GameObject* fruit = world->CreateObject("fruit");
    GameObject* resting = Circle("resting", {0, 1}, 0.2f, RigidbodyType2D::Kinematic);
    GameObject* flying = Circle("flying", {0, -1}, 0.2f, RigidbodyType2D::Kinematic);
    // The pieces have bodies of their own, so they stay separate bodies under the fruit and do not
    // become shapes of it.
    resting->transform()->SetParent(fruit->transform());
    flying->transform()->SetParent(fruit->transform());
    fruit->AddComponent<Rigidbody2D>()->SetVelocity({0, 10});
    Seconds(0.5);
    EXPECT_NEAR(Pos(fruit).y, 5.f, 1e-3f);
    // The piece starts one unit above the fruit, which has risen 10 * 0.5 = 5. A step at speed 10
    // covers 0.2, so the tolerance allows one step of lag.
    EXPECT_NEAR(Pos(resting).y, 6.f, 0.21f);  // carried, at most a step behind
    Body(fruit)->SetSimulated(false);
    Body(flying)->bodyType = RigidbodyType2D::Dynamic;
    // The piece is still a child of the fruit but now moves by itself: it covers 3 units in the
    // second, and y shows that nothing of the fruit's speed is left in it.
    Body(flying)->AddForce({3, 0}, ForceMode2D::Impulse);
    const Vector2 from = Pos(flying);
    Seconds(1);
    EXPECT_NEAR(Pos(flying).x - from.x, 3.f, 1e-3f);
    EXPECT_NEAR(Pos(flying).y, from.y, 1e-3f);
}

TEST_F(BodyTest, ShapeReparentedUnderABodyJoinsIt) {
    Physics2D::gravity = Vector2{0, 0};
    GameObject* carrier = Box("carrier", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* nail = Circle("nail", {5, 0}, 0.2f);
    auto* nailShape = nail->GetComponent<CircleCollider2D>();
    Frames(1);
    EXPECT_EQ(nailShape->attachedRigidbody(), nullptr);
    nail->transform()->SetParent(carrier->transform());
    // Placed one unit above the carrier, the nail should be at 1 + 5 = 6 after a second at speed
    // 5.
    nail->transform()->SetPosition(Vector3{0, 1, 0});
    Body(carrier)->SetVelocity({0, 5});
    Seconds(1);
    EXPECT_EQ(nailShape->attachedRigidbody(), Body(carrier));
    EXPECT_NEAR(Pos(nail).y, 6.f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint(Pos(nail))->gameObject(), nail);
    // Without the parent the nail is static again and stays at y 6, while the carrier moves on
    // without it.
    nail->transform()->SetParent(nullptr);
    Seconds(1);
    EXPECT_EQ(nailShape->attachedRigidbody(), nullptr);
    EXPECT_NEAR(Pos(nail).y, 6.f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 6})->gameObject(), nail);
}

}  // namespace
}  // namespace kp::test
