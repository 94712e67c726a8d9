// The synthesised effects the games time their pictures to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/baker/EffectSynth.h"

namespace kp::bake {
namespace {

// Root mean square of the samples in [from, to) seconds.
float Rms(const AudioClip& clip, float from, float to) {
    // Seconds become sample indices by truncation, and the end is held to the length of the clip.
    // At 44100 samples a second, 0.25 becomes index 11025.
    const auto a = std::size_t(from * float(clip.sampleRate)),
               b = std::min(clip.samples.size(), std::size_t(to * float(clip.sampleRate)));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(clip.samples[i]) * clip.samples[i];
    // A window that lies wholly past the end of the clip has no samples and reads as 0, which also
    // avoids dividing by zero.
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.f;
}

// Finds the loudest sample first, then compares three windows. The whistle window stops at 0.24 s,
// just short of the bang window at 0.25 s, so the attack of the bang does not raise the whistle's
// level.
TEST(EffectSynth, EveryFireworkWhistlesUpBangsWithTheBurstAndCracklesAfter) {
    for (const char* name : {"firework_bang", "firework_crackle", "firework_double", "firework_boom"}) {
        const AudioClip clip = EffectSynth::Make(name);
        ASSERT_FALSE(clip.samples.empty()) << name;
        std::size_t loudest = 0;
        // The strict comparison keeps the earliest of equal peaks.
        for (std::size_t i = 0; i < clip.samples.size(); ++i)
            if (std::fabs(clip.samples[i]) > std::fabs(clip.samples[loudest])) loudest = i;
        const float peakAt = float(loudest) / float(clip.sampleRate);
        EXPECT_GE(peakAt, 0.25f) << name << ": nothing louder than the bang before it";
        EXPECT_LT(peakAt, 0.45f) << name;
        const float whistle = Rms(clip, 0.05f, 0.24f), bang = Rms(clip, 0.25f, 0.35f), tail = Rms(clip, 0.6f, 1.0f);
        EXPECT_GT(whistle, 0.02f) << name << ": the whistle is heard";
        EXPECT_GT(bang, 3 * whistle) << name;
        EXPECT_GT(tail, 0.005f) << name << ": the crackle goes on after the bang";
        EXPECT_LT(tail, bang) << name;
    }
}

TEST(EffectSynth, ASliceIsShortAndDiesAway) {
    for (const char* name : {"slice_high", "slice_low"}) {
        const AudioClip clip = EffectSynth::Make(name);
        ASSERT_FALSE(clip.samples.empty()) << name;
        EXPECT_LE(float(clip.samples.size()) / float(clip.sampleRate), 0.4f) << name;
        // If the slice has already ended by 0.28 s the second window reads 0, and any sound at the
        // start is enough to pass.
        EXPECT_GT(Rms(clip, 0.0f, 0.15f), 10 * Rms(clip, 0.28f, 0.32f)) << name;
    }
}

}  // namespace
}  // namespace kp::bake
