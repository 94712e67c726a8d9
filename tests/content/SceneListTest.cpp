// The list of scenes and the sound groups it adds: build positions, second names, and every
// group baked.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AppHost.h"
#include "content/Content.h"
#include "content/Minigames.h"
#include "content/SoundGroups.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "shell/MenuDemoControl.h"

namespace kp::test {
namespace {

TEST(SceneList, LaunchAndMenuComeFirstAndEveryMinigameSceneLoadsByName) {
    World w;
    content::AddScenes(w.scenes());
    SceneManager& scenes = w.scenes();
    EXPECT_EQ(scenes.NameAt(0), "Launch");
    EXPECT_EQ(scenes.NameAt(1), "Menu");
    for (const std::string& name : MenuDemoControl::OpenedScenes()) EXPECT_GE(scenes.IndexOf(name), 2) << name;
    EXPECT_GE(scenes.IndexOf("Game"), 2) << "the album's tracing screen";
    EXPECT_EQ(scenes.IndexOf("GamePlay"), scenes.IndexOf("Gameplay"));

    std::set<std::string> names;
    for (const content::SceneEntry& e : content::Minigames()) {
        EXPECT_TRUE(names.insert(e.scene).second) << "listed twice: " << e.scene;
        EXPECT_TRUE(e.build) << e.scene << " has no builder";
    }
    // Built again on every opening, so never shown again.
    for (const content::SceneEntry& e : content::Minigames()) {
        const bool everyLoad = e.scene == "Album" || e.scene == "Launch" || e.scene == "Menu";
        EXPECT_FALSE(everyLoad && e.reshow) << e.scene << " is built on every load, never shown again";
    }
}

class BakedSounds : public ::testing::Test {
protected:
    AppHost host{AppOptions{}};  // loads the build's baked sounds and the list's groups
};

TEST_F(BakedSounds, EveryGroupIsNamedOnceAndEveryClipOfItIsBaked) {
    ASSERT_GT(host.clips().Has("menu1") ? 1 : 0, 0) << "no baked sounds";
    std::set<std::string> names;
    for (const SoundBank::Group& g : content::SoundGroups()) {
        EXPECT_TRUE(names.insert(g.name).second) << "two groups named " << g.name;
        EXPECT_FALSE(g.clips.empty()) << g.name;
        for (const std::string& clip : g.clips) EXPECT_TRUE(host.clips().Has(clip)) << g.name << ": " << clip;
    }
}

// Every group the behaviours play or stop by name, including those of the minigames still to
// come, so that a minigame that lands finds its sounds ready.
TEST_F(BakedSounds, EveryGroupTheGamesPlayByNameIsInTheBank) {
    const char* const kPlayed[] = {
        "1",
        "2",
        "3",
        "4",
        "5",
        "6",
        "7",
        "8",
        "9",
        "music1",
        "music2",
        "music3",
        "music4",
        "music5",
        "music6",
        "music7",
        "music8",
        "music9",
        "bo",
        "cho",
        "cu",
        "de",
        "ech",
        "ga",
        "meo",
        "soc",
        "vit",
        "call",
        "messenger",
        "baa_baa_black_sheep",
        "crooked_man",
        "five_little_ducks",
        "grand_old_duke",
        "hickory_dickory_dock",
        "if_you_are_happy",
        "im_a_little_teapot",
        "incy_wincy_spider",
        "jack_and_jill",
        "london_bridget",
        "old_macdonald",
        "porridge_hot",
        "ride_a_cock_horse_to_course",
        "ring_a_ring_of_roses",
        "round_and_round_the_garden",
        "row_row_your_boat",
        "this_old_man",
        "three_blind_mice",
        "tom_the_pipers_son",
        "wheels_on_the_bus",
        "where_has_my_dog_gone",
        "yankee_doodle",
        "Fruit",
        "281_Cui",
        "287_Music",
        "289_Bell",
        "291_JumpSound",
        "292_HorseSound",
        "294_Run",
        "296_Hit",
        "effect4",
        "effect6",
        "295_HorseHurt",
        "297_HammerSound",
        "308_Broom",
        "301_EyeDropSound",
        "310_BiteSound",
        "305_ButtonSound",
        "311_Bing",
        "312_WrongSound",
        "313_AmbientSound",
        "menu1",
    };
    for (const char* name : kPlayed) EXPECT_TRUE(host.soundBank().HasGroup(name)) << name;
    // The picture puzzle's own player plays these clips by key.
    for (const char* clip : {"fail", "good", "success"}) EXPECT_TRUE(host.clips().Has(clip)) << clip;
}

}  // namespace
}  // namespace kp::test
