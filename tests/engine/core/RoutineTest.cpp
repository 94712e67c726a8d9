/*
 * Checks how coroutines owned by a behaviour start, wait, stop and free their frames.
 * StartCoroutine runs the body up to its first wait, and the world then resumes it when that wait
 * is over. The steps list shows how far a body got, FrameGuard shows whether its frame still
 * exists, and routineCount whether the world still tracks it.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

// Counts live instances: a local of a coroutine frame is destroyed with the frame.
struct FrameGuard {
    // Shared by the tests in this file, so a frame left alive by one test would upset the counts
    // of the next.
    static int alive;
    FrameGuard() { ++alive; }
    ~FrameGuard() { --alive; }
};
int FrameGuard::alive = 0;

class Runner : public Behaviour {
public:
    std::vector<std::string> steps;
    Routine WaitHalf() {
        FrameGuard guard;
        steps.push_back("begin");
        co_await Wait(0.5f);
        steps.push_back("after wait");
    }
    Routine Realtime() {
        co_await WaitRealtime(0.2f);
        steps.push_back("real");
    }
    Routine Frames3() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            steps.push_back("frame");
        }
    }
    // Never ends by itself, so its guard goes away only when the frame is destroyed from outside.
    Routine Forever() {
        FrameGuard guard;
        for (;;) co_await NextFrame();
    }
    Routine StopSelf() {
        steps.push_back("self");
        // Called while this very routine is running, so its frame cannot be freed on the spot; the
        // routine ends at the wait below and the last line is not reached.
        StopAllCoroutines();
        co_await NextFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public WorldTest {
protected:
    // The base class has already built the world when this initializer runs.
    Runner* r = world->CreateObject("r")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesOnTime) {
    r->StartCoroutine(r->WaitHalf());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
    Frames(24);
    EXPECT_EQ(r->steps.size(), 1u);
    Frames(1);  // exactly 0.5 s of game time: integer ticks do not drift late
    EXPECT_EQ(r->steps.back(), "after wait");
    EXPECT_EQ(world->routineCount(), 0u);
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(RoutineTest, GameWaitStopsAtTimeScaleZeroRealtimeWaitDoesNot) {
    // Zero before the start, so "begin" shows that the first stretch needs no game time.
    world->SetTimeScale(0.f);
    r->StartCoroutine(r->WaitHalf());
    r->StartCoroutine(r->Realtime());
    Frames(100);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "real"}));
    world->SetTimeScale(1.f);
    // None of the 0.5 s has passed yet, so the full 25 frames of 0.02 s are needed.
    Frames(25);
    EXPECT_EQ(r->steps.back(), "after wait");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    r->StartCoroutine(r->Frames3());
    // Starting stops at the first wait without adding a step; after that each frame adds one.
    Frames(1);
    EXPECT_EQ(r->steps.size(), 1u);
    // Five more frames add only two steps, since the loop ends after three.
    Frames(5);
    EXPECT_EQ(r->steps.size(), 3u);
}

TEST_F(RoutineTest, StopCoroutineDestroysTheFrame) {
    Coroutine c = r->StartCoroutine(r->Forever());
    EXPECT_EQ(FrameGuard::alive, 1);
    r->StopCoroutine(c);
    EXPECT_EQ(FrameGuard::alive, 0);
    // Frames after the stop would touch the freed frame if the world still held it.
    Frames(2);
}

TEST_F(RoutineTest, DeactivatingStopsDisablingDoesNot) {
    r->StartCoroutine(r->Forever());
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(FrameGuard::alive, 1);
    r->SetEnabled(true);
    // Deactivating the object destroys the frame at once, and activating it again does not bring
    // the routine back.
    r->gameObject()->SetActive(false);
    EXPECT_EQ(FrameGuard::alive, 0);
    r->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(world->routineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectDestroysSuspendedFramesWithoutResuming) {
    r->StartCoroutine(r->WaitHalf());
    r->StartCoroutine(r->Forever());
    EXPECT_EQ(FrameGuard::alive, 2);
    Object::Destroy(r->gameObject());
    // 1.2 s, long past the 0.5 s wait, so a routine still held by the world would have come due.
    Frames(60);
    EXPECT_EQ(FrameGuard::alive, 0);
    EXPECT_EQ(world->routineCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedAndLogged) {
    r->gameObject()->SetActive(false);
    Coroutine c = r->StartCoroutine(r->WaitHalf());
    // A refused start hands back an empty Coroutine, and no frame stays behind.
    EXPECT_FALSE(c);
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    r->StartCoroutine(r->StopSelf());
    Frames(3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"self"}));
    EXPECT_EQ(world->routineCount(), 0u);
}

TEST_F(RoutineTest, WorldTeardownDestroysPendingFrames) {
    r->StartCoroutine(r->Forever());
    // Torn down by hand so that the count can be read afterwards; r dangles from here on.
    world.reset();
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    struct Bad : Behaviour {
        Routine Go() {
            co_await NextFrame();
            throw std::runtime_error("routine broke");
        }
    };
    auto* b = world->CreateObject("b")->AddComponent<Bad>();
    b->StartCoroutine(b->Go());
    r->StartCoroutine(r->Frames3());
    // Go throws on its first resume, while Frames3 needs three frames and must still finish.
    Frames(4);
    EXPECT_TRUE(log.Contains("routine broke"));
    EXPECT_EQ(r->steps.size(), 3u);
}

}  // namespace
}  // namespace kp::test
