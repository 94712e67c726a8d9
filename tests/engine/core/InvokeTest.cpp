/*
 * Checks delayed and repeating calls on a behaviour, given either the name of a registered
 * operation or a name with a callable. Delays count in game time, and the name is the key for
 * asking about a call or cancelling it. A frame here is 0.02 s, which the frame counts rely on.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

class Caller : public Behaviour {
    KP_CLASS(Caller)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

const ClassInfo& Caller::StaticClass() {
    // Listing Hit here lets Invoke find the method from a string; a name that is not listed is
    // logged and leaves nothing pending.
    static const ClassInfo info("Caller", {KP_OP(Caller, Hit)});
    return info;
}

class InvokeTest : public WorldTest {
protected:
    Caller* c = world->CreateObject("c")->AddComponent<Caller>();
};

TEST_F(InvokeTest, RunsAfterItsDelayOfGameTime) {
    c->Invoke("Hit", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Hit"));
    // 24 frames are 0.48 s, just short of the delay; the 25th reaches 0.5 s.
    Frames(24);
    EXPECT_EQ(c->hits, 0);
    Frames(1);
    EXPECT_EQ(c->hits, 1);
    EXPECT_FALSE(c->IsInvoking("Hit"));
}

TEST_F(InvokeTest, WaitsWhileTimeScaleIsZero) {
    c->Invoke("Hit", 0.1f);
    world->SetTimeScale(0.f);
    Frames(100);
    EXPECT_EQ(c->hits, 0);
    world->SetTimeScale(1.f);
    // The frames at scale zero used up none of the 0.1 s, so all five are still needed.
    Frames(5);
    EXPECT_EQ(c->hits, 1);
}

TEST_F(InvokeTest, GoesOnWhileInactiveAndEndsWithTheOwner) {
    c->Invoke("Hit", 0.1f);
    c->gameObject()->SetActive(false);
    Frames(5);
    EXPECT_EQ(c->hits, 1);

    int late = 0;
    c->Invoke("late", 0.1f, [&] { ++late; });
    // The pending call goes with its owner, though its delay runs out within the ten frames.
    Object::Destroy(c->gameObject());
    Frames(10);
    EXPECT_EQ(late, 0);
}

TEST_F(InvokeTest, CancelByNameLeavesOthers) {
    int a = 0, b = 0;
    c->Invoke("a", 0.1f, [&] { ++a; });
    c->Invoke("b", 0.1f, [&] { ++b; });
    c->CancelInvoke("a");
    EXPECT_FALSE(c->IsInvoking("a"));
    EXPECT_TRUE(c->IsInvoking());
    Frames(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(InvokeTest, AddedDuringTheWalkRunsNextFrame) {
    int second = 0;
    // The inner call is due at once but waits for the next frame; otherwise a zero-delay call that
    // adds itself again could keep a frame from ending.
    c->Invoke("first", 0.f, [&] { c->Invoke("second", 0.f, [&] { ++second; }); });
    Frames(1);
    EXPECT_EQ(second, 0);
    Frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(InvokeTest, DueCallsRunInDueOrder) {
    std::string order;
    c->Invoke("late", 0.06f, [&] { order += "L"; });
    c->Invoke("early", 0.02f, [&] { order += "E"; });
    // One long tick makes both due together, so the order must come from the due times, not from
    // the order of the Invoke calls.
    world->Tick(0.1);
    EXPECT_EQ(order, "EL");
}

TEST_F(InvokeTest, UnknownOperationByNameIsLogged) {
    c->Invoke("Nope", 0.f);
    EXPECT_TRUE(log.Contains("Nope"));
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(InvokeTest, RepeatingRunsEveryRate) {
    int n = 0;
    c->InvokeRepeating("tick", 0.1f, 0.1f, [&] { ++n; });
    // The first call comes at 0.1 s and the last at 1.0 s, which makes ten.
    Seconds(1.0);
    EXPECT_EQ(n, 10);
}

}  // namespace
}  // namespace kp::test
