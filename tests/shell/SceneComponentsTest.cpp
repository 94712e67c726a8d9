/*
 * Checks four small scene behaviours by attaching each to a new object and advancing frames. The
 * two rotation tests separate a turn that scales with game time from one that adds a fixed angle
 * each frame. The others check that removing a component takes its whole object along, and that a
 * link button filters addresses before they reach the URL opener.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/Services.h"
#include "shell/Destroy.h"
#include "shell/Rotate.h"
#include "shell/more_game.h"
#include "shell/rota.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

using ::testing::ElementsAre;
using SceneComponentsTest = test::WorldTest;

TEST_F(SceneComponentsTest, RemovingTheDestroyComponentTakesItsObjectAlong) {
    GameObject* carrier = world->CreateObject("carrier");
    world->CreateObject("child", carrier->transform());
    kp::Destroy* d = carrier->AddComponent<kp::Destroy>();
    Frames(1);
    // Destroys the component alone. The carrier goes because of the component's reaction, and the
    // child goes with its parent.
    Object::Destroy(d);
    Frames(1);
    EXPECT_EQ(world->Find("carrier", true), nullptr);
    EXPECT_EQ(world->Find("child", true), nullptr);
}

TEST_F(SceneComponentsTest, RotateAddsOneHundredDegreesPerGameSecondAboutY) {
    GameObject* g = world->CreateObject("spinner");
    g->transform()->SetEulerAngles({0, 10, 20});
    g->AddComponent<Rotate>();
    Seconds(0.5);  // the first frame takes the angles, then 24 frames of 0.02 s
    // At 100 degrees per second, 25 steps of 0.02 s add 50 degrees, so y goes from 10 to 60 while
    // z keeps its 20.
    EXPECT_NEAR(g->transform()->eulerAngles().y, 10.f + 100.f * 0.02f * 25, 0.05f);
    EXPECT_NEAR(g->transform()->eulerAngles().z, 20.f, 0.05f);
    // With the time scale at zero, frames still run but game time stands still, so the angle must
    // hold.
    world->SetTimeScale(0.f);
    const float held = g->transform()->eulerAngles().y;
    Seconds(1);
    EXPECT_NEAR(g->transform()->eulerAngles().y, held, 1e-3f);
}

TEST_F(SceneComponentsTest, RotaStepsAFixedAnglePerFrameAboutItsChosenAxis) {
    struct Case {
        bool aboutY;
        Vector3 expected;
    };
    for (const Case& c : {Case{false, {0, 0, 15}}, Case{true, {0, 15, 0}}}) {
        SCOPED_TRACE(c.aboutY ? "about y" : "about z");
        GameObject* g = world->CreateObject("turner");
        rota* r = g->AddComponent<rota>();
        // Three frames at 5 degrees each give 15, although every frame lasts 0.1 s at the lowered
        // rate. A turn scaled by time would give another result.
        r->value = 5.f;
        r->roate_y = c.aboutY;
        world->SetTargetFrameRate(10);  // longer frames, same step
        Frames(3);
        // Restores the 0.02 s step before the next case.
        world->SetTargetFrameRate(50);
        const Vector3 e = g->transform()->localEulerAngles();
        EXPECT_NEAR(e.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(e.z, c.expected.z, 1e-3f);
        Object::Destroy(g);
        Frames(1);
    }
}

TEST_F(SceneComponentsTest, MoreGameOpensOnlyWebAndStoreAddresses) {
    RecordingUrlOpener urls;
    Services::Install({.urls = &urls});
    more_game* button = world->CreateObject("more")->AddComponent<more_game>();
    const Operation* op = more_game::StaticClass().Find("click_moregame");
    ASSERT_NE(op, nullptr);
    // Goes through the class's operation table, calling the method by name with a string argument;
    // the next two calls are direct.
    EXPECT_TRUE(op->invoke(*button, {std::string("market://details?id=com.example.game")}));
    // This file address must leave no entry, so the recorder ends with two addresses out of three
    // calls.
    button->click_moregame("file:///etc/passwd");
    button->click_moregame("https://example.com/games");
    EXPECT_THAT(urls.Opened(), ElementsAre("market://details?id=com.example.game", "https://example.com/games"));
    // The installed set points at the local `urls`, so it has to be cleared before that object
    // leaves scope.
    Services::Install({});
}

}  // namespace
}  // namespace kp
