#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestSupport.h"

namespace kp {
namespace {

TEST(AudioClip, ShapeAndLengthOfAValidClip) {
    ClipPtr stereo = AudioClip::FromSamples("pair", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 2, 3);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->name(), "pair");
    EXPECT_EQ(stereo->frames(), 3);
    EXPECT_DOUBLE_EQ(stereo->length(), 1.0);
    EXPECT_NEAR(stereo->At(2, 1), 0.6f, 1.f / 32768);  // held as 16-bit samples
}

TEST(AudioClip, InvalidShapesAreRefusedWithALogLine) {
    struct Case {
        const char* what;
        std::size_t samples;
        int channels, rate;
    };
    const Case cases[] = {
        {"no channels", 4, 0, 44100}, {"three channels", 6, 3, 44100}, {"negative channels", 4, -1, 44100},
        {"zero rate", 4, 1, 0},       {"negative rate", 4, 1, -22050}, {"half a stereo frame", 3, 2, 44100},
    };
    for (const Case& c : cases) {
        audiotest::LogCounter log;
        EXPECT_EQ(AudioClip::FromSamples("bad", std::vector<float>(c.samples, 0.5f), c.channels, c.rate), nullptr)
            << c.what;
        EXPECT_EQ(log.Count("audio clip bad:"), 1) << c.what;
    }
}

// One bad sample from synthesis would otherwise turn every block it is mixed into to NaN; a
// loud one is clipped, not wrapped round to the other sign.
TEST(AudioClip, NonFiniteSamplesBecomeSilenceAndLoudOnesClip) {
    const float inf = std::numeric_limits<float>::infinity();
    ClipPtr clip =
        AudioClip::FromSamples("odd", {0.5f, std::nanf(""), inf, -inf, -0.5f, 1.f, 3.f, -1.f, -7.f}, 1, 8000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(std::vector<std::int16_t>(clip->samples().begin(), clip->samples().end()),
              (std::vector<std::int16_t>{16384, 0, 0, 0, -16384, 32767, 32767, -32768, -32768}));
    EXPECT_EQ(clip->At(0, 0), 0.5f);
    EXPECT_EQ(clip->heldBytes(), 18u);
}

}  // namespace
}  // namespace kp
