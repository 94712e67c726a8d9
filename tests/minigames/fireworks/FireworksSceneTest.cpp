// The fireworks scene as content builds it: its effects and its pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/input/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "minigames/fireworks/Firework_Effect.h"
#include "minigames/fireworks/Fireworks_Control.h"
#include "minigames/fireworks/scene/FireworksScene.h"
#include "shell/PoolManager.h"
#include "tests/minigames/BakedSizes.h"
#include "tests/minigames/MenuHostTest.h"

namespace kp::test {
namespace {

class FireworksSceneTest : public MenuHostTest {
protected:
    FireworksSceneTest() {
        atlas.Load(std::filesystem::path(KP_ASSET_DIR) / "atlas.json");
        fireworksscene::BuildFirework(*world);
        // Read after the builder has run, since it is the built scene that provides the
        // controller.
        control = Fireworks_Control::Instance.get().get();
        menuHub->is_fire = true;
    }
    SpriteLibrary atlas;
    Fireworks_Control* control = nullptr;
};

// Each effect is played from the pool by itself: looked at 0.1 s into the climb, at 0.4 s in the
// burst, and at 2.9 s, when it must be back. Sizes are checked in both phases, as each can draw
// other pictures.
TEST_F(FireworksSceneTest, EveryEffectBurstsDrawsAtItsBakedSizeAndGoesBackToThePool) {
    ASSERT_GT(atlas.size(), 0u) << "the build bakes the atlas";
    ASSERT_GE(control->list_par.size(), 6u);
    ASSERT_GE(control->list_audio.size(), 3u);
    Frames(1);
    // Gathered over all the effects, as the pictures listed at the end need not appear in each
    // one.
    std::set<std::string> seen;
    for (const TemplateRef& effect : control->list_par) {
        GameObject* copy = PoolManager::Instance()->InitObject(effect, {1, 0.5f, 0}, Quaternion::Identity(),
                                                               control->scene->transform());
        ASSERT_NE(copy, nullptr);
        Seconds(0.1);  // the rocket climbs
        EXPECT_EQ(PicturesOffTheirBakedSize(*world, atlas), std::set<std::string>{}) << effect->name();
        Seconds(0.3);  // burst
        int sparks = 0;
        // Adds up the particle systems of the whole copy, since an effect can spread its sparks
        // over several.
        for (ParticleSystem* ps : copy->GetComponentsInChildren<ParticleSystem>()) sparks += ps->particleCount();
        EXPECT_GE(sparks, 40) << effect->name();
        EXPECT_EQ(PicturesOffTheirBakedSize(*world, atlas), std::set<std::string>{}) << effect->name();
        for (const std::string& p : PicturesDrawn(*world)) seen.insert(p);
        Seconds(2.5);
        EXPECT_FALSE(copy->activeSelf()) << effect->name() << " went back to the pool";
    }
    // Comes after the loop: with the copies back in the pool, no effect may still count as
    // playing.
    EXPECT_EQ(Firework_Effect::Live(), 0);
    for (const char* picture :
         {"firework_town", "fw_moon", "fw_spark", "fw_spark_small", "fw_glitter", "fw_flash", "button_back"})
        EXPECT_TRUE(seen.count(picture)) << picture;
}

}  // namespace
}  // namespace kp::test
