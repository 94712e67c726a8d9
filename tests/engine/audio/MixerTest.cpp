#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AudioTestSupport.h"

namespace kp {
namespace {

using audiotest::ConstantClip;

std::vector<float> MixFrames(Mixer& m, int frames, int channels = 1, int rate = 44100) {
    std::vector<float> out(static_cast<std::size_t>(frames * channels), 9.0f);
    m.Mix(out.data(), frames, channels, rate);
    return out;
}

TEST(Mixer, OverlappingVoicesSumUntilEachEnds) {
    Mixer m;
    Mixer::VoiceId shortVoice = m.Play(ConstantClip("a", 0.25f, 4));
    Mixer::VoiceId longVoice = m.Play(ConstantClip("b", 0.5f, 8), 0.5f);
    std::vector<float> out = MixFrames(m, 10);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f, 0.0f, 0.0f}));
    EXPECT_FALSE(m.IsPlaying(shortVoice));
    EXPECT_FALSE(m.IsPlaying(longVoice));
    EXPECT_TRUE(m.Playing().empty());
}

TEST(Mixer, SumIsClampedBothWays) {
    Mixer m;
    m.Play(ConstantClip("up", 0.75f, 2));
    m.Play(ConstantClip("up2", 0.75f, 2));
    m.Play(ConstantClip("down", -0.75f, 4), 2.0f);
    // Frames 0-1: 0.75 + 0.75 - 1.5 = 0; frames 2-3: -1.5 alone, clamped.
    EXPECT_EQ(MixFrames(m, 4), (std::vector<float>{0.0f, 0.0f, -1.0f, -1.0f}));
    m.Play(ConstantClip("loud", 0.9f, 2), 3.0f);
    EXPECT_EQ(MixFrames(m, 2), (std::vector<float>{1.0f, 1.0f}));
}

TEST(Mixer, ResamplingStretchesToTheOutputRate) {
    struct Case {
        int clipRate, outRate, clipFrames, outFrames;
    };
    for (Case c : {Case{22050, 44100, 100, 200}, Case{11025, 44100, 30, 120}, Case{44100, 22050, 100, 50},
                   Case{48000, 48000, 64, 64}}) {
        Mixer m;
        Mixer::VoiceId v = m.Play(ConstantClip("tone", 0.5f, c.clipFrames, c.clipRate));
        // Mixed in two blocks, so the position must carry across calls.
        std::vector<float> first = MixFrames(m, c.outFrames - 1, 1, c.outRate);
        EXPECT_TRUE(m.IsPlaying(v)) << c.clipRate << "->" << c.outRate;
        std::vector<float> rest = MixFrames(m, 2, 1, c.outRate);
        EXPECT_FALSE(m.IsPlaying(v)) << c.clipRate << "->" << c.outRate;
        EXPECT_EQ(std::count(first.begin(), first.end(), 0.5f), c.outFrames - 1);
        EXPECT_EQ(rest, (std::vector<float>{0.5f, 0.0f})) << c.clipRate << "->" << c.outRate;
    }
}

TEST(Mixer, UpsamplingInterpolatesBetweenFrames) {
    Mixer m;
    m.Play(AudioClip::FromSamples("ramp", {0.0f, 1.0f, 0.0f}, 1, 22050));
    EXPECT_EQ(MixFrames(m, 7), (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f}));
}

TEST(Mixer, ChannelLayouts) {
    Mixer m;
    m.Play(AudioClip::FromSamples("mono", {0.5f}, 1, 44100));
    EXPECT_EQ(MixFrames(m, 1, 2), (std::vector<float>{0.5f, 0.5f}));
    m.Play(AudioClip::FromSamples("stereo", {0.2f, 0.6f}, 2, 44100));
    EXPECT_EQ(MixFrames(m, 1, 2), (std::vector<float>{0.2f, 0.6f}));
    m.Play(AudioClip::FromSamples("stereo", {0.2f, 0.6f}, 2, 44100));
    EXPECT_FLOAT_EQ(MixFrames(m, 1, 1)[0], 0.4f);
}

TEST(Mixer, LoopingVoiceWrapsAndStopsOnlyWhenAsked) {
    Mixer m;
    Mixer::VoiceId v = m.Play(AudioClip::FromSamples("loop", {0.1f, 0.2f, 0.3f}, 1, 44100), 1.0f, true, 7);
    std::vector<float> out = MixFrames(m, 7);
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    m.Advance(1000.0);
    EXPECT_TRUE(m.IsPlaying(v));
    EXPECT_LT(m.Position(v), 3.0 / 44100);
    m.StopOwner(7);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(Mixer, AdvanceMovesPositionAndRetiresFinishedVoices) {
    Mixer m;
    Mixer::VoiceId v = m.Play(ConstantClip("one_second", 0.1f, 22050, 22050), 1.0f, false, 3);
    m.Advance(0.25);
    EXPECT_DOUBLE_EQ(m.Position(v), 0.25);
    m.SetPaused(v, true);
    m.Advance(10.0);
    EXPECT_DOUBLE_EQ(m.Position(v), 0.25);
    EXPECT_EQ(MixFrames(m, 1)[0], 0.0f);
    m.SetPaused(v, false);
    ASSERT_EQ(m.Playing().size(), 1u);
    EXPECT_EQ(m.Playing()[0].clip, "one_second");
    EXPECT_EQ(m.Playing()[0].owner, 3u);
    m.Advance(0.75);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(m.Position(v), 0.0);
}

TEST(Mixer, StopVariantsStopOnlyTheirVoices) {
    Mixer m;
    ClipPtr clip = ConstantClip("c", 0.1f, 100);
    Mixer::VoiceId a = m.Play(clip, 1, false, 1, 10);
    Mixer::VoiceId b = m.Play(clip, 1, false, 2, 10);
    Mixer::VoiceId c = m.Play(clip, 1, false, 2, 20);
    m.Stop(a);
    EXPECT_EQ(m.GroupVoices(10), std::vector<Mixer::VoiceId>{b});
    m.StopGroup(20);
    EXPECT_TRUE(m.IsPlaying(b));
    EXPECT_FALSE(m.IsPlaying(c));
    m.StopAll();
    EXPECT_TRUE(m.Playing().empty());
    EXPECT_EQ(m.Play(nullptr), 0u);
    EXPECT_EQ(m.Play(AudioClip::FromSamples("empty", {}, 1, 44100)), 0u);
}

TEST(Mixer, PlayBeyondTheVoiceCapReplacesTheOldest) {
    Mixer m;
    ClipPtr clip = ConstantClip("c", 0.0f, 100);
    std::vector<Mixer::VoiceId> ids;
    for (std::size_t i = 0; i <= Mixer::kMaxVoices; ++i) ids.push_back(m.Play(clip));
    EXPECT_FALSE(m.IsPlaying(ids.front()));
    EXPECT_TRUE(m.IsPlaying(ids[1]));
    EXPECT_TRUE(m.IsPlaying(ids.back()));
    EXPECT_EQ(m.Playing().size(), Mixer::kMaxVoices);
}

// The audio thread mixes while the game thread plays and stops; clips made and dropped here must
// stay alive for as long as a voice reads them.
TEST(Mixer, MixOnAnotherThreadWhileThePlayerChangesVoices) {
    Mixer m;
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> block(256 * 2);
        while (!done) m.Mix(block.data(), 256, 2, 48000);
    });
    for (int i = 0; i < 500; ++i) {
        Mixer::VoiceId v = m.Play(ConstantClip("t", 0.01f, 64 + i % 200, 22050), 1.0f, i % 3 == 0, i % 5);
        if (i % 2) m.Stop(v);
        if (i % 7 == 0) m.StopOwner(i % 5);
        if (i % 97 == 0) m.StopAll();
    }
    done = true;
    device.join();
    m.StopAll();
    EXPECT_TRUE(m.Playing().empty());
}

}  // namespace
}  // namespace kp
