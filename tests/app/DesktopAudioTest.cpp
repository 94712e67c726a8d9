// A sound group played through the bank reaches the SDL audio device: SDL's disk driver
// writes what the device pulled from the mixer to a file, which must hold the tone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

// A mono 440 Hz sine at half amplitude, the level the test later looks for. Two seconds at 22050
// Hz make 44100 samples; the rate differs from the device's 48000, so playing it also exercises
// the rate conversion.
ClipPtr Tone(const std::string& name, double seconds, int rate = 22050) {
    std::vector<float> samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(2 * M_PI * 440.0 * double(i) / rate));
    return AudioClip::FromSamples(name, samples, 1, rate);
}

class DesktopAudioTest : public ::testing::Test {
protected:
    // The process id in the file name keeps test runs side by side from writing to the same file.
    DesktopAudioTest()
        : file_(std::filesystem::temp_directory_path() / ("kp_audio_" + std::to_string(::getpid()) + ".raw")) {
        clips_.Add(Tone("tone", 2.0));
        bank_.AddGroup(SoundBank::Group{"beep", {"tone"}});
    }
    ~DesktopAudioTest() override {
        std::filesystem::remove(file_);
        unsetenv("SDL_AUDIODRIVER");
    }

    std::filesystem::path file_;
    test::LogCapture log_;
    Mixer mixer_;
    ClipLibrary clips_;
    // Built from mixer_ and clips_, so it must stay declared after them: members are initialised
    // in the order of declaration.
    SoundBank bank_{mixer_, clips_};
};

TEST_F(DesktopAudioTest, PlayedGroupReachesTheDeviceAsSound) {
    // SDL reads both variables when the audio driver starts, so they are set before Open.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    ASSERT_NE(bank_.PlayGroup("beep"), 0u);
    SdlAudioOutput out(mixer_);
    ASSERT_TRUE(out.Open(48000, 1024)) << SDL_GetError();
    // The device pulls on its own time, so the test polls for 12000 frames, a quarter second. The
    // deadline turns a device that never pulls into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (out.framesPulled() < 48000 / 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int channels = out.channels();
    // Closing the device also closes SDL's output file, so all of it can be read below.
    out.Close();
    ASSERT_GE(out.framesPulled(), 48000u / 4) << "the device pulled a quarter second";

    std::ifstream in(file_, std::ios::binary);
    std::vector<float> samples;
    // The file is raw samples with no header, read here as 32-bit floats; a cut-off last sample
    // ends the loop.
    for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    ASSERT_GE(samples.size(), std::size_t(48000 / 4 * channels));
    float peak = 0;
    int signChanges = 0;
    // Looks at the first channel only, starting at the second frame so that there is an earlier
    // one to compare with. In stereo, sample 2 is compared with sample 0, then 4 with 2.
    for (std::size_t i = std::size_t(channels); i < samples.size(); i += std::size_t(channels)) {
        peak = std::max(peak, std::fabs(samples[i]));
        signChanges += (samples[i] > 0) != (samples[i - std::size_t(channels)] > 0);
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f) << "the tone at its own level";
    // 440 Hz for at least a quarter second crosses zero 880 times a second.
    EXPECT_GT(signChanges, 150);
}

TEST_F(DesktopAudioTest, NoDeviceLeavesTheGameSilentNotStuck) {
    // A driver name SDL does not know makes Open fail on any machine, with or without a sound
    // card.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SdlAudioOutput out(mixer_);
    EXPECT_FALSE(out.Open());
    EXPECT_FALSE(out.open());
    EXPECT_TRUE(log_.Contains("playing silently"));
}

}  // namespace
}  // namespace kp
