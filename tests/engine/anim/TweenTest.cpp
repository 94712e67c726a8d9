/*
 * Checks that a jump tween follows its arc, lands on its end and leaves nothing behind in
 * AnimModule. The fixture's piece starts at (1, 1, 0), and a test moves time with Seconds or
 * Frames before reading the transform or the handle.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimModule.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

class TweenTest : public test::WorldTest {
protected:
    TweenTest() { piece->transform()->SetPosition({1, 1, 0}); }
    GameObject* piece = GameObject::Create("piece");
};

TEST_F(TweenTest, JumpArcsAndLandsExactlyOnTheEndAtTheDuration) {
    int completions = 0;
    const Vector3 end{3.3f, -0.7f, 0.f};
    // Halfway, x is (1 + 3.3) / 2 = 2.15 and the straight line gives y = 0.15, to which the arc
    // adds its full height of 1.
    TweenHandle h = Tween::Jump(piece, end, 1.f, 1, 1.f);
    h.OnComplete([&] { ++completions; });
    Seconds(0.5);
    Vector3 mid = piece->transform()->position();
    EXPECT_NEAR(mid.x, 2.15f, 1e-3f);
    EXPECT_NEAR(mid.y, 0.15f + 1.f, 1e-3f);  // halfway down the line plus the full arc
    EXPECT_TRUE(h.IsPlaying());
    Seconds(0.48);
    EXPECT_TRUE(h.IsPlaying());
    Frames(1);
    EXPECT_EQ(piece->transform()->position(), end);
    EXPECT_FALSE(h.IsPlaying());
    // The extra second gives a wrongly repeated completion time to show up in the count.
    Seconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world->Get<AnimModule>().tweenCount(), 0u);
}

TEST_F(TweenTest, PausesAtTimeScaleZeroAndDiesWithItsObject) {
    TweenHandle h = Tween::Jump(piece->transform(), {5, 1, 0}, 2.f, 2, 1.f);
    Seconds(0.3);
    Vector3 held = piece->transform()->position();
    world->SetTimeScale(0.f);
    Seconds(2.0);
    EXPECT_EQ(piece->transform()->position(), held);
    EXPECT_TRUE(h.IsPlaying());
    world->SetTimeScale(1.f);
    bool completed = false;
    h.OnComplete([&] { completed = true; });
    // The callback is set on a running tween with 0.7 s left, so it must stay silent when the
    // object's death ends the tween early.
    Object::Destroy(piece);
    Frames(2);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FALSE(completed);
    EXPECT_EQ(world->Get<AnimModule>().tweenCount(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    TweenHandle stay = Tween::Jump(piece, {5, 1, 0}, 1.f, 1, 1.f);
    Seconds(0.2);
    stay.Kill();
    Vector3 at = piece->transform()->position();
    Seconds(1.0);
    EXPECT_EQ(piece->transform()->position(), at);

    bool done = false;
    TweenHandle finish = Tween::Jump(piece, {-2, 0, 0}, 1.f, 3, 1.f);
    finish.OnComplete([&] { done = true; });
    // No frame runs after Kill(true), so the callback and the move to the end must both happen
    // inside the call.
    finish.Kill(true);
    EXPECT_TRUE(done);
    EXPECT_EQ(piece->transform()->position(), (Vector3{-2, 0, 0}));
    EXPECT_FALSE(TweenHandle().IsPlaying());
}

}  // namespace
}  // namespace kp
