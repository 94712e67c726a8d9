/*
 * Calls the handlers that buttons are bound to and checks what each one switches. The fixture puts
 * the handlers on a holder object with its own particle system and gives them two more systems on
 * separate objects, so a test can tell which effect a handler reached. Delayed handlers are
 * checked just before and just after their delay by moving the world's time on.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "playroom/Obj_script.h"
#include "playroom/Play_Game2.h"
#include "playroom/Player_game1.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

class ObjScriptTest : public PlayroomTest {
protected:
    ObjScriptTest() {
        World::BuildScope scope(*world);
        holder = world->CreateObject("holder");
        own = holder->AddComponent<ParticleSystem>();
        handlers = holder->AddComponent<Obj_script>();
        handlers->Effect = world->CreateObject("effect")->AddComponent<ParticleSystem>();
        handlers->Smoke = world->CreateObject("smoke")->AddComponent<ParticleSystem>();
        // With automatic play off, an effect that emits was started by the test or by a handler.
        for (ParticleSystem* fx : {own, handlers->Effect.get(), handlers->Smoke.get()}) fx->playOnAwake = false;
    }
    GameObject* holder = nullptr;
    ParticleSystem* own = nullptr;
    Obj_script* handlers = nullptr;
};

TEST_F(ObjScriptTest, StopEffectStopsTheOwnEffectOnlyAfterFiveSeconds) {
    own->Play();
    handlers->Stop_Effect();
    // 4.9 seconds is short of the five-second delay and the further 0.2 makes 5.1, past it. The
    // call names WorldTest because PlayroomTest declares a type called Seconds, which hides the
    // inherited function.
    WorldTest::Seconds(4.9);
    EXPECT_TRUE(own->isEmitting());
    WorldTest::Seconds(0.2);
    EXPECT_FALSE(own->isEmitting());
}

TEST_F(ObjScriptTest, SmokeEffectAndObjectHandlers) {
    handlers->Start_Smoke();
    // Starting and stopping are each called twice to show that a repeat does not toggle the smoke
    // back.
    handlers->Start_Smoke();
    EXPECT_TRUE(handlers->Smoke->isEmitting());
    handlers->Stop_Smoke();
    handlers->Stop_Smoke();
    EXPECT_FALSE(handlers->Smoke->isEmitting());

    handlers->Finish();
    EXPECT_TRUE(handlers->Effect->isEmitting());
    EXPECT_FALSE(own->isEmitting());

    GameObject* target = world->CreateObject("target");
    handlers->Exit(target);
    EXPECT_FALSE(target->activeSelf());
    handlers->Exit(nullptr);  // a button bound without a target does nothing
    EXPECT_TRUE(holder->activeSelf());
    // Comes last because it switches off the holder, the object that carries the handlers
    // themselves.
    handlers->UnActive();
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(ObjScriptTest, RunAnimReplaysTheTransitionFromItsStart) {
    std::vector<std::string> plays;
    // The observer holds a reference to the local `plays`, so it must be removed before the test
    // returns.
    Animator::SetObserver([&](const AnimatorEvent& e) {
        if (e.op == "play") plays.push_back(e.name);
    });
    handlers->Sleep_Light = holder->AddComponent<Animator>();
    handlers->Run_anim();
    // The second call comes while the first transition has had no time to run, and must still ask
    // for a play of its own.
    handlers->Run_anim();
    Animator::SetObserver(nullptr);
    EXPECT_EQ(plays, (std::vector<std::string>{"TranScene", "TranScene"}));
}

TEST_F(ObjScriptTest, HomeButtonsEndTheirOwnGameAfterTheExitDelay) {
    // Neither game exists yet, so both calls can do no more than log.
    handlers->Home();
    handlers->Home_1();
    EXPECT_TRUE(log.Contains("Obj_script: no fruit catch to end"));
    EXPECT_TRUE(log.Contains("Obj_script: no balloon game to end"));

    Play_Game2* balloons = nullptr;
    Player_game1* fruits = nullptr;
    {
        World::BuildScope scope(*world);
        balloons = world->CreateObject("balloons")->AddComponent<Play_Game2>();
        balloons->Win_obj = world->CreateObject("balloon_win");
        fruits = world->CreateObject("fruits")->AddComponent<Player_game1>();
        fruits->Win_obj = world->CreateObject("fruit_win");
    }
    Frames(1);
    handlers->Home_1();
    handlers->Home();
    // Everything is still open at 0.5 seconds and closed at 0.7, which places the exit delay
    // between the two.
    WorldTest::Seconds(0.5);
    EXPECT_TRUE(balloons->gameObject()->activeSelf());
    EXPECT_TRUE(fruits->Win_obj->activeSelf());
    WorldTest::Seconds(0.2);
    EXPECT_FALSE(balloons->gameObject()->activeSelf());
    EXPECT_FALSE(balloons->Win_obj->activeSelf());
    EXPECT_FALSE(fruits->Win_obj->activeSelf());
    // The fruit catch's exit only closes its win panel; its panel is closed by content.
    EXPECT_TRUE(fruits->gameObject()->activeSelf());
}

}  // namespace
}  // namespace kp::test
