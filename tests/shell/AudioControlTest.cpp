/*
 * Tests two sound players against a real mixer, with synthetic clips in place of files.
 * AudioControl plays named groups from a bank it reaches through a static pointer and obeys a
 * static on/off flag, while Audio_Controller plays keyed clips on two sources and obeys the stored
 * "Music" value. Both are judged by Sounding(), the clip names the mixer is playing at that
 * moment. The fixture installs the shared mixer, bank and settings before each test and takes them
 * away afterwards.
 */
#include "shell/AudioControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/storage/Prefs.h"
#include "shell/Audio_Controller.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A thousand samples on one channel at 1000 per second last one second, so a clip can't run out by
// itself within the few frames these tests step.
ClipPtr Clip(const std::string& name) { return AudioClip::FromSamples(name, std::vector<float>(1000, 0.1f), 1, 1000); }

// A mixer, a bank with the groups the tests play, stored settings empty.
class SoundTest : public test::WorldTest {
protected:
    SoundTest() {
        Prefs::Install(nullptr);
        Audio::SetMixer(&mixer);
        // All seven clips enter the library, but only the first three get a bank group. The other
        // four are for Audio_Controller, which is handed clips directly.
        for (const char* name : {"305_ButtonSound", "287_Music", "289_Bell", "good", "success", "fail", "theme"})
            clips.Add(Clip(name));
        bank.AddGroup({.name = "305_ButtonSound", .clips = {"305_ButtonSound"}});
        bank.AddGroup({.name = "287_Music", .clips = {"287_Music"}});
        bank.AddGroup({.name = "289_Bell", .clips = {"289_Bell"}});
        AudioControl::SetBank(&bank);
    }
    ~SoundTest() override {
        // The world goes first, while the mixer and clips its components use still exist. The
        // static pointers are cleared next, because they refer to members that are destroyed right
        // after this body.
        world.reset();
        AudioControl::SetBank(nullptr);
        Audio::SetMixer(nullptr);
        Prefs::Install(nullptr);
    }
    std::vector<std::string> Sounding() const {
        std::vector<std::string> out;
        for (const Mixer::VoiceInfo& v : mixer.Playing()) out.push_back(v.clip);
        return out;
    }
    // The bank is built from references to the mixer and the clip library, so it must stay
    // declared after both.
    Mixer mixer;
    ClipLibrary clips;
    SoundBank bank{mixer, clips};
};

using AudioControlTest = SoundTest;

TEST_F(AudioControlTest, PublishesItselfAndSurvivesSceneLoads) {
    world->scenes().Add("Launch", [](World& w) { w.CreateObject("audioControl")->AddComponent<AudioControl>(); });
    world->scenes().Add("Menu", [](World& w) { w.CreateObject("Menu"); });
    world->scenes().LoadScene("Launch");
    AudioControl* player = AudioControl::Instance.get().get();
    ASSERT_NE(player, nullptr);
    world->scenes().LoadScene("Menu");
    Frames(1);
    EXPECT_EQ(AudioControl::Instance.get().get(), player);
    EXPECT_TRUE(AudioControl::enbaleSound.get());
}

TEST_F(AudioControlTest, SwitchingSoundOffBlocksNewSoundsButNotStopping) {
    AudioControl* player = world->CreateObject("audioControl")->AddComponent<AudioControl>();
    player->OpenSound("287_Music");
    player->OpenSound("289_Bell");
    // The flag is checked when a sound is opened. The two sounds already playing carry on, and
    // stopping one or all of them still works with the flag off.
    AudioControl::enbaleSound = false;
    player->OpenSound("305_ButtonSound");
    EXPECT_THAT(Sounding(), UnorderedElementsAre("287_Music", "289_Bell"));
    player->StopSound("287_Music");
    EXPECT_THAT(Sounding(), ElementsAre("289_Bell"));
    player->StopAllSound();
    EXPECT_THAT(Sounding(), IsEmpty());
    AudioControl::enbaleSound = true;
    player->OpenSound("305_ButtonSound");
    // An unknown group starts nothing and leaves the button sound playing.
    player->OpenSound("no_such_group");
    EXPECT_THAT(Sounding(), ElementsAre("305_ButtonSound"));
}

TEST_F(AudioControlTest, WithoutABankCallsDoNothingAndSaySoOnce) {
    AudioControl::SetBank(nullptr);
    AudioControl* player = world->CreateObject("audioControl")->AddComponent<AudioControl>();
    player->OpenSound("287_Music");
    player->StopAllSound();
    // Two calls are made without a bank, but the message may appear only once, so a missing bank
    // doesn't fill the log.
    int said = 0;
    for (const std::string& l : log.lines()) said += l.find("no sound bank") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_THAT(Sounding(), IsEmpty());
}

class Audio_ControllerTest : public SoundTest {
protected:
    // The picture puzzle's player: two sources and the three clip keys (plus a repeated key).
    Audio_Controller* Make() {
        GameObject* g = world->CreateObject("audio");
        GameObject* sound = world->CreateObject("sound", g->transform());
        GameObject* music = world->CreateObject("music", g->transform());
        Audio_Controller* player = nullptr;
        {
            // The scope stays open until the sources, the theme clip and the key list are all
            // assigned, so the finished player is handed back fully wired.
            World::BuildScope scope(*world);
            soundSource = sound->AddComponent<AudioSource>();
            musicSource = music->AddComponent<AudioSource>();
            // With automatic playing off on both sources, anything heard after the first frame was
            // started by the player itself.
            soundSource->playOnAwake = musicSource->playOnAwake = false;
            musicSource->clip = clips.Get("theme");
            player = g->AddComponent<Audio_Controller>();
            player->soundSource = soundSource;
            player->musicSource = musicSource;
            // "good" is listed twice with different clips, so the clip that sounds tells which
            // entry was used.
            player->clipsData = {{"fail", clips.Get("fail")},
                                 {"good", clips.Get("good")},
                                 {"success", clips.Get("success")},
                                 {"good", clips.Get("fail")}};
        }
        return player;
    }
    AudioSource* soundSource = nullptr;
    AudioSource* musicSource = nullptr;
};

TEST_F(Audio_ControllerTest, FirstRunWritesTheDefaultsOnceAndStartsBothSources) {
    Audio_Controller* player = Make();
    // No frame has been stepped yet: the defaults are written while the player is being built, so
    // other code can read them at once.
    EXPECT_EQ(Prefs::GetInt("Music"), 1);
    EXPECT_EQ(Prefs::GetInt("IsInstalledFirst"), 1);
    EXPECT_EQ(Audio_Controller::Instance.get().get(), player);
    Frames(1);
    EXPECT_THAT(Sounding(), ElementsAre("theme"));  // the sound source holds no clip yet

    Object::Destroy(player->gameObject());
    Frames(1);
    // "IsInstalledFirst" is still stored from the first player. The second one must therefore
    // leave this 0 alone, and must also obey it by not starting the theme.
    Prefs::SetInt("Music", 0);
    Make();
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("Music"), 0);  // not written again
    EXPECT_THAT(Sounding(), IsEmpty());
}

TEST_F(Audio_ControllerTest, AShortSoundCutsOffThePreviousOneAndOnlyMusicOnePlays) {
    struct Case {
        int music;
        std::vector<std::string> soundingAfterGoodThenSuccess;
    };
    // The value 2 is silent just like 0, so the setting is compared with 1 and not treated as
    // "anything but zero". With 1, only "success" remains because it replaced "good" on the same
    // source.
    const std::vector<Case> cases = {{1, {"success"}}, {0, {}}, {2, {}}};
    Audio_Controller* player = Make();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE("Music " + std::to_string(c.music));
        // Clears the theme or the previous case's clip, so the list holds only what this case
        // starts.
        mixer.StopAll();
        Prefs::SetInt("Music", c.music);
        player->PlayOneShot("good");
        player->PlayOneShot("success");
        EXPECT_EQ(Sounding(), c.soundingAfterGoodThenSuccess);
    }
}

TEST_F(Audio_ControllerTest, TheFirstOfARepeatedKeyWinsAndAnUnknownKeyOnlyStops) {
    Audio_Controller* player = Make();
    Frames(1);
    mixer.StopAll();
    player->PlayOneShot("good");
    EXPECT_THAT(Sounding(), ElementsAre("good"));
    EXPECT_TRUE(log.Contains("'good' is listed twice"));
    // The current sound is stopped before the key is looked up in effect: an unknown key leaves
    // silence, not the old clip. BGmusic behaves the same way with "missing" below.
    player->PlayOneShot("nothing");
    EXPECT_THAT(Sounding(), IsEmpty());
    player->BGmusic("success");
    player->BGmusic("missing");
    EXPECT_THAT(Sounding(), IsEmpty());
    player->BGmusic("fail");
    EXPECT_THAT(Sounding(), ElementsAre("fail"));
}

}  // namespace
}  // namespace kp
