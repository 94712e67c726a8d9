/*
 * Drives an AudioSource against a real Mixer and checks which voices sound and which events are
 * reported. The fixture installs its own mixer and an observer that appends each event to trace as
 * action:clip@object. Tests then move audio time by hand with Advance or MixOne, while Frames runs
 * the world so that field changes and destruction reach the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

using audiotest::ConstantClip;

class AudioSourceTest : public test::WorldTest {
protected:
    AudioSourceTest() {
        Audio::SetMixer(&mixer);
        AudioSource::SetObserver([this](const AudioSource::Event& e) {
            // Indexed by the action's enum value, so the order here must match the enum.
            static const char* actions[] = {"play", "one_shot", "stop"};
            trace += std::string(actions[static_cast<int>(e.action)]) + ":" + e.clip +
                     (e.object ? "@" + e.object->name : "") + " ";
        });
        go = GameObject::Create("piano");
        source = go->AddComponent<AudioSource>();
        source->clip = music;
    }
    // The fixture's members are destroyed before the WorldTest base, so the mixer and the
    // observer, which captures this, must be unhooked here first.
    ~AudioSourceTest() override {
        AudioSource::SetObserver(nullptr);
        Audio::SetMixer(nullptr);
    }
    // Mixes one mono frame at the clips' own 1000 Hz, so no resampling takes place; it also moves
    // the voices on by 1 ms.
    float MixOne() {
        float out = 0.0f;
        mixer.Mix(&out, 1, 1, 1000);
        return out;
    }

    Mixer mixer;
    ClipPtr music = ConstantClip("music", 0.1f, 1000, 1000);  // one second
    ClipPtr noteA = ConstantClip("a", 0.2f, 500, 1000);
    ClipPtr noteB = ConstantClip("b", 0.3f, 500, 1000);
    std::string trace;
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

// Stop ends the one-shots along with the main voice but reports a single event, and the restart
// reports a play with no stop before it.
TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayRestartsTheMainVoice) {
    source->Play();
    mixer.Advance(0.25);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->PlayOneShot(noteA);
    source->PlayOneShot(noteB);
    EXPECT_NEAR(MixOne(), 0.6f, 1e-4f);  // main + both notes (16-bit samples)
    source->Play();                      // restart: the old main voice goes, the notes stay
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(mixer.Playing().size(), 3u);
    EXPECT_NEAR(MixOne(), 0.6f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(mixer.Playing().empty());
    EXPECT_EQ(trace, "play:music@piano one_shot:a@piano one_shot:b@piano play:music@piano stop:music@piano ");
}

TEST_F(AudioSourceTest, IsPlayingFollowsEveryVoiceOfTheSource) {
    source->clip = nullptr;
    source->PlayOneShot(noteA, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(mixer.Playing()[0].volume, 0.5f);
    EXPECT_EQ(source->time(), 0.0f);  // no main voice
    // The note lasts 0.5 s, so it outlives the 1 s advance only because pausing holds its
    // position; the 0.5 s after UnPause then ends it exactly.
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    mixer.Advance(1.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    mixer.Advance(0.5);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VoicesStopWhenDisabledOrDestroyedAndOthersPlayOn) {
    GameObject* other = GameObject::Create("drum");
    auto* drum = other->AddComponent<AudioSource>();
    drum->clip = noteA;
    drum->loop = true;
    drum->Play();

    source->PlayOneShot(noteB);
    // The stop event names the source's main clip, music, although only the one-shot b was
    // sounding.
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);  // playOnAwake: the main clip starts again
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    // Destruction takes effect with the next frame, so the looping drum is still heard right after
    // the call.
    Object::Destroy(other);
    EXPECT_TRUE(mixer.Playing().size() == 1 && mixer.Playing()[0].clip == "a");
    Frames(1);
    EXPECT_TRUE(mixer.Playing().empty());
    EXPECT_EQ(trace, "play:a@drum one_shot:b@piano stop:music@piano play:music@piano stop:music@piano stop:a@drum ");
}

TEST_F(AudioSourceTest, VolumeAndLoopApplyToTheMainVoiceLive) {
    source->Play();
    source->volume = 0.5f;
    source->loop = true;
    // The fields are plain values until a frame passes them on to the playing voice. The 5 s
    // advance then runs well past the one-second clip, which only a looping voice survives.
    Frames(1);
    EXPECT_FLOAT_EQ(mixer.Playing()[0].volume, 0.5f);
    mixer.Advance(5.0);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace kp
