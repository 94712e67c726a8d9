/*
 * Checks the Mixer's arithmetic, voice bookkeeping and streaming. Play returns a voice id, Mix
 * renders and moves the voices on, and Advance moves them on without rendering; a voice that
 * reaches its end is dropped, and its id then reports not playing. Streamed clips also need Refill
 * between blocks to top up the ring that Mix reads from. Most clips hold values that binary floats
 * represent exactly, so outputs can be compared for equality.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/WavReader.h"

namespace kp {
namespace {

using audiotest::ConstantClip;

std::vector<float> MixFrames(Mixer& m, int frames, int channels = 1, int rate = 44100) {
    // Filled with 9, a value no mix can give, so a frame that Mix fails to write shows up; silence
    // has to be written too.
    std::vector<float> out(static_cast<std::size_t>(frames * channels), 9.0f);
    m.Mix(out.data(), frames, channels, rate);
    return out;
}

TEST(Mixer, OverlappingVoicesSumUntilEachEnds) {
    Mixer m;
    Mixer::VoiceId shortVoice = m.Play(ConstantClip("a", 0.25f, 4));
    // Its volume halves 0.5 to 0.25, so frames 0-3 sum to 0.5, frames 4-7 hold 0.25 alone, and the
    // last two are silent.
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
    // The clamp must apply to the finished sum: clamping the two upward voices to 1 first would
    // give 1 - 1.5 = -0.5 in frames 0-1. Volumes above 1 are allowed and amplify.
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
    // Output frames are clip frames times outRate / clipRate: 100 * 44100 / 22050 = 200. The
    // position steps of 0.5, 0.25, 2 and 1 are exact, so no rounding shifts the end.
    for (Case c : {Case{22050, 44100, 100, 200}, Case{11025, 44100, 30, 120}, Case{44100, 22050, 100, 50},
                   Case{48000, 48000, 64, 64}}) {
        Mixer m;
        Mixer::VoiceId v = m.Play(ConstantClip("tone", 0.5f, c.clipFrames, c.clipRate));
        // Mixed in two blocks, so the position must carry across calls.
        std::vector<float> first = MixFrames(m, c.outFrames - 1, 1, c.outRate);
        EXPECT_TRUE(m.IsPlaying(v)) << c.clipRate << "->" << c.outRate;
        // One frame of sound is left, then silence. When upsampling, that frame lies past the
        // clip's last one (position 99.5 of 100 frames), and the full 0.5 shows that the last
        // value is held, not faded out.
        std::vector<float> rest = MixFrames(m, 2, 1, c.outRate);
        EXPECT_FALSE(m.IsPlaying(v)) << c.clipRate << "->" << c.outRate;
        EXPECT_EQ(std::count(first.begin(), first.end(), 0.5f), c.outFrames - 1);
        EXPECT_EQ(rest, (std::vector<float>{0.5f, 0.0f})) << c.clipRate << "->" << c.outRate;
    }
}

TEST(Mixer, UpsamplingInterpolatesBetweenFrames) {
    Mixer m;
    m.Play(AudioClip::FromSamples("ramp", {0.0f, 0.5f, 0.0f}, 1, 22050));
    // The step is half a clip frame, so the odd outputs fall midway: (0 + 0.5) / 2 = 0.25.
    EXPECT_EQ(MixFrames(m, 7), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}));
}

TEST(Mixer, ChannelLayouts) {
    Mixer m;
    m.Play(AudioClip::FromSamples("mono", {0.5f}, 1, 44100));
    EXPECT_EQ(MixFrames(m, 1, 2), (std::vector<float>{0.5f, 0.5f}));
    m.Play(AudioClip::FromSamples("stereo", {0.25f, 0.625f}, 2, 44100));
    EXPECT_EQ(MixFrames(m, 1, 2), (std::vector<float>{0.25f, 0.625f}));
    m.Play(AudioClip::FromSamples("stereo", {0.25f, 0.625f}, 2, 44100));
    // Stereo folds down to mono as the mean: (0.25 + 0.625) / 2 = 0.4375. Each clip here is one
    // frame long, so it has ended before the next one plays.
    EXPECT_FLOAT_EQ(MixFrames(m, 1, 1)[0], 0.4375f);
}

TEST(Mixer, LoopingVoiceWrapsAndStopsOnlyWhenAsked) {
    Mixer m;
    Mixer::VoiceId v = m.Play(AudioClip::FromSamples("loop", {0.125f, 0.25f, 0.375f}, 1, 44100), 1.0f, true, 7);
    std::vector<float> out = MixFrames(m, 7);
    EXPECT_EQ(out, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.125f, 0.25f, 0.375f, 0.125f}));
    m.Advance(1000.0);
    EXPECT_TRUE(m.IsPlaying(v));
    // A looping voice reports its place within the clip, so even after 1000 s it stays below the
    // clip's three frames.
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
    // Ten times the clip's length: a paused voice that still moved would have ended.
    m.Advance(10.0);
    EXPECT_DOUBLE_EQ(m.Position(v), 0.25);
    EXPECT_EQ(MixFrames(m, 1)[0], 0.0f);
    m.SetPaused(v, false);
    ASSERT_EQ(m.Playing().size(), 1u);
    EXPECT_EQ(m.Playing()[0].clip, "one_second");
    EXPECT_EQ(m.Playing()[0].owner, 3u);
    // 0.25 + 0.75 reaches the end of the one-second clip exactly, which retires the voice; a
    // finished voice reports position 0.
    m.Advance(0.75);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(m.Position(v), 0.0);
}

TEST(Mixer, StopVariantsStopOnlyTheirVoices) {
    Mixer m;
    ClipPtr clip = ConstantClip("c", 0.1f, 100);
    // The last two arguments are owner and group. b shares its group with a and its owner with c,
    // so a stop that went by the wrong key would take b along or leave c playing.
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
    // Id 0 means that no voice was started, for a null clip as for one without samples.
    EXPECT_EQ(m.Play(nullptr), 0u);
    EXPECT_EQ(m.Play(AudioClip::FromSamples("empty", {}, 1, 44100)), 0u);
}

TEST(Mixer, PlayBeyondTheVoiceCapReplacesTheOldest) {
    Mixer m;
    ClipPtr clip = ConstantClip("c", 0.0f, 100);
    std::vector<Mixer::VoiceId> ids;
    // The <= starts one voice more than the cap. Nothing is mixed or advanced, so the first voice
    // can end only by being replaced.
    for (std::size_t i = 0; i <= Mixer::kMaxVoices; ++i) ids.push_back(m.Play(clip));
    EXPECT_FALSE(m.IsPlaying(ids.front()));
    EXPECT_TRUE(m.IsPlaying(ids[1]));
    EXPECT_TRUE(m.IsPlaying(ids.back()));
    EXPECT_EQ(m.Playing().size(), Mixer::kMaxVoices);
}

// The audio thread mixes while the game thread plays and stops; clips made and dropped here must
// stay alive for as long as a voice reads them.
TEST(Mixer, MixOnAnotherThreadWhileThePlayerChangesVoices) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "kp_mixer_thread.wav";
    audiotest::WriteWav(file, std::vector<std::int16_t>(4000, 300), 1, 2000);
    // The file lasts 4000 / 2000 = 2 s, above the limit of 1 s given here, so the clip is
    // streamed.
    ClipPtr song = WavReader::Load(file, "song", 1.0);
    ASSERT_TRUE(song && song->streamed());
    Mixer m;
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> block(256 * 2);
        while (!done) m.Mix(block.data(), 256, 2, 48000);
    });
    for (int i = 0; i < 500; ++i) {
        // Every tenth voice is the song and the others are short clips that nothing here holds on
        // to, so only the voice keeps them alive. Loops, stops by id, by owner and of everything
        // are interleaved to vary what the other thread meets.
        Mixer::VoiceId v = i % 10 == 0 ? m.Play(song, 1.0f, i % 20 == 0, i % 5)
                                       : m.Play(ConstantClip("t", 0.01f, 64 + i % 200, 22050), 1.0f, i % 3 == 0, i % 5);
        m.Refill();
        if (i % 2) m.Stop(v);
        if (i % 7 == 0) m.StopOwner(i % 5);
        if (i % 97 == 0) m.StopAll();
    }
    // The flag must be set before join, or the device loop would never end; the join must come
    // before the mixer goes out of scope.
    done = true;
    device.join();
    m.StopAll();
    EXPECT_TRUE(m.Playing().empty());
    std::filesystem::remove(file);
}

// A song played from its file sounds as it would held whole: over many device blocks with the
// game thread topping the ring up between them, resampled, looping or not, stereo or mono.
TEST(Mixer, StreamedClipPlaysAsTheClipHeldWhole) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "kp_mixer_stream.wav";
    for (int channels : {1, 2}) {
        for (bool loop : {false, true}) {
            SCOPED_TRACE(std::to_string(channels) + (loop ? " channels, looping" : " channels"));
            const int rate = 1000, frames = 2700;  // the ring holds a second: the clip passes through it twice
            std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels));
            // 37 shares no factor with 20000, so no value repeats within the 5400 samples at most,
            // and a skipped or repeated frame cannot go unnoticed.
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
            audiotest::WriteWav(file, samples, channels, rate);
            ClipPtr whole = WavReader::Load(file, "song");
            // 2700 frames at 1000 Hz last 2.7 s, over the 2 s limit, so this clip is streamed;
            // without a limit the same file is held whole.
            ClipPtr streamed = WavReader::Load(file, "song", 2.0);
            ASSERT_TRUE(whole && streamed);
            ASSERT_FALSE(whole->streamed());
            ASSERT_TRUE(streamed->streamed());
            EXPECT_EQ(streamed->heldBytes(), 0u);
            EXPECT_EQ(streamed->frames(), frames);
            EXPECT_EQ(streamed->channels(), channels);

            Mixer a, b;
            const Mixer::VoiceId va = a.Play(whole, 0.5f, loop), vb = b.Play(streamed, 0.5f, loop);
            for (int block = 0; block < 60; ++block) {  // 60 blocks of 64 frames at 1100 Hz: past the end
                // A block takes 64 / 1100 = 0.058 s, far less than the second the ring holds, so
                // topping up before each one keeps it from running dry.
                b.Refill();
                // The 60 blocks cover about 3.5 s of a 2.7 s clip: without looping both voices
                // must end in the same block, and with it both must wrap alike.
                ASSERT_EQ(MixFrames(a, 64, 2, 1100), MixFrames(b, 64, 2, 1100)) << "block " << block;
                ASSERT_EQ(a.IsPlaying(va), b.IsPlaying(vb)) << "block " << block;
                ASSERT_NEAR(a.Position(va), b.Position(vb), 1e-9) << "block " << block;
            }
            EXPECT_EQ(b.IsPlaying(vb), loop);
        }
    }
    std::filesystem::remove(file);
}

// A game thread that falls behind leaves a gap, not a skip: the voice waits where it ran dry,
// the next top-up says so once, and the song goes on from there. Headless advancing needs no
// top-ups, and a song whose file has gone plays nothing.
TEST(Mixer, StreamedVoiceWaitsWhenDryAndAdvancesWithoutReading) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "kp_mixer_dry.wav";
    audiotest::WriteWav(file, std::vector<std::int16_t>(3000, 16384), 1, 1000);
    ClipPtr song = WavReader::Load(file, "song", 1.0);
    ASSERT_TRUE(song && song->streamed());
    audiotest::LogCounter log;
    Mixer m;
    const Mixer::VoiceId v = m.Play(song);
    // Play has filled the ring by itself, as no Refill has run yet. Interpolation needs the
    // following frame, so 999 frames sound and the other 501 are silent.
    std::vector<float> out = MixFrames(m, 1500, 1, 1000);      // one second is in the ring
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.5f), 999);  // the last one waits for the frame after it
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 501);
    EXPECT_NEAR(m.Position(v), 0.999, 1e-9);
    m.Refill();
    EXPECT_EQ(log.Count("ran dry"), 1);
    // The 500 frames go on from 0.999 s and bring the position to 1.499 s; the Refill after them
    // finds nothing new to report.
    EXPECT_EQ(MixFrames(m, 500, 1, 1000), std::vector<float>(500, 0.5f));
    m.Refill();
    EXPECT_EQ(log.Count("ran dry"), 1);

    m.Advance(1.0);
    EXPECT_NEAR(m.Position(v), 2.499, 1e-9);
    // From 2.499 s this passes the end at 3 s, and no Refill was needed in between.
    m.Advance(1.0);
    EXPECT_FALSE(m.IsPlaying(v));
    const Mixer::VoiceId looped = m.Play(song, 1.f, true);
    // 7.5 s is two rounds of 3 s and 1.5 s of the third.
    m.Advance(7.5);
    EXPECT_NEAR(m.Position(looped), 1.5, 1e-9);  // seconds into the clip, not of play

    std::filesystem::remove(file);
    EXPECT_EQ(m.Play(song), 0u);
    EXPECT_EQ(log.Count("cannot open the stream of clip song"), 1);
}

}  // namespace
}  // namespace kp
