/*
 * Pins down what one tick of the world does, in which order, and how game time relates to real
 * time. For the order, a module and a behaviour write into the same journal, so its entries show
 * how engine phases and behaviour callbacks interleave. The other tests drive the world by Tick
 * with an explicit length or by RunFrames at the target rate, then read back the clocks, the step
 * count or the queue.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

using Calls = std::vector<std::string>;

// PhaseModule is requested by type and gets only the World&, so the journal reaches it through
// this global. It must be set before the first frame that runs the module, and no frame may follow
// once it is null again, as the callbacks do not check it.
Journal* g_journal = nullptr;

struct PhaseModule : Module {
    explicit PhaseModule(World&) {}
    void OnFrameStart(World&) override { g_journal->calls.push_back("input"); }
    void OnFixedStep(World&) override { g_journal->calls.push_back("physics"); }
    void OnAfterRoutines(World&) override { g_journal->calls.push_back("animate"); }
    void OnRender(World&) override { g_journal->calls.push_back("draw"); }
};

class Timed : public Behaviour {
public:
    explicit Timed(Journal& j) : j_(j) {}
    void Start() override {
        // A one-shot call: it is missing from the second frame's list, while the loop below adds
        // an entry in every frame.
        Invoke("call", 0.f, [this] { j_.calls.push_back("invoke"); });
        StartCoroutine(Loop());
    }
    void Update() override { j_.calls.push_back("Update"); }
    void FixedUpdate() override { j_.calls.push_back("FixedUpdate"); }
    void LateUpdate() override { j_.calls.push_back("LateUpdate"); }

private:
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            j_.calls.push_back("routine");
        }
    }
    Journal& j_;
};

class FrameLoopTest : public JournalWorldTest {};

TEST_F(FrameLoopTest, OneFrameRunsThePhasesInOrder) {
    g_journal = &j;
    world->Get<PhaseModule>();
    world->CreateObject("t")->AddComponent<Timed>(j);
    Frames(1);
    // Start and what it sets off belong to the first frame, so only the second, settled frame is
    // compared.
    j.calls.clear();
    Frames(1);
    EXPECT_EQ(j.calls,
              (Calls{"input", "FixedUpdate", "physics", "Update", "routine", "animate", "LateUpdate", "draw"}));
    g_journal = nullptr;
}

TEST_F(FrameLoopTest, FixedStepsFollowGameTime) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = world->CreateObject("c")->AddComponent<Counter>();
    world->Tick(0.1);  // five steps of 0.02
    EXPECT_EQ(c->fixed, 5);
    world->SetTimeScale(0.5f);
    world->Tick(0.1);
    EXPECT_EQ(c->fixed, 7);  // 2.5 steps, the half carried over
    // At half speed 0.02 gives 0.01 of game time; with the 0.01 carried over that is exactly one
    // more step.
    world->Tick(0.02);
    EXPECT_EQ(c->fixed, 8);
    world->SetTimeScale(0.f);
    // At scale zero a whole second feeds no fixed step, while the unscaled delta still reports all
    // of it.
    world->Tick(1.0);
    EXPECT_EQ(c->fixed, 8);
    EXPECT_FLOAT_EQ(world->deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(world->unscaledDeltaTime(), 1.f);
}

TEST_F(FrameLoopTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    world->RunFrames(10);
    const double game = world->time();
    world->SetTimeScale(0.f);
    world->RunFrames(50);
    EXPECT_DOUBLE_EQ(world->time(), game);
    // 60 frames at the default rate of 50 are 60 * 0.02 = 1.2 s, stopped game time or not.
    EXPECT_NEAR(world->unscaledTime(), 1.2, 1e-9);
}

TEST_F(FrameLoopTest, BadTimeScaleIsClamped) {
    world->SetTimeScale(-3.f);
    EXPECT_EQ(world->timeScale(), 0.f);
    // NaN compares false with everything, so a plain "less than zero" check would let it through.
    world->SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(world->timeScale(), 0.f);
}

TEST_F(FrameLoopTest, LongFrameIsCappedForGameTime) {
    world->Tick(5.0);
    // One tick adds at most a third of a second of game time; the real clock takes all 5 s.
    EXPECT_NEAR(world->time(), 0.333333, 1e-6);
    EXPECT_NEAR(world->unscaledTime(), 5.0, 1e-9);
}

TEST_F(FrameLoopTest, TargetFrameRateDefaultsTo50AndDrivesRunFrames) {
    EXPECT_EQ(world->targetFrameRate(), 50);
    world->SetTargetFrameRate(25);
    // 25 frames at a rate of 25 last 0.04 s each, one second together.
    world->RunFrames(25);
    EXPECT_NEAR(world->unscaledTime(), 1.0, 1e-9);
}

TEST_F(FrameLoopTest, MainThreadQueueDrainsAtFrameStart) {
    int ran = 0;
    world->mainQueue()->Post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(FrameLoopTest, SmoothDeltaTimeFollowsSteadyFrames) {
    world->RunFrames(100);
    EXPECT_NEAR(world->smoothDeltaTime(), 0.02f, 1e-4f);
}

}  // namespace
}  // namespace kp::test
