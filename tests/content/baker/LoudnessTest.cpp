// Loudness: the measure against known signals, levelling and trimming, and every clip the
// build baked, each within its kind's loudness target and without a silent tail.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/baker/Loudness.h"
#include "content/baker/Manifest.h"
#include "content/baker/SoundBaker.h"

namespace kp::bake {
namespace {

constexpr int kRate = 44100;

std::vector<float> Sine(double freq, double peakDb, double seconds) {
    std::vector<float> s(std::size_t(seconds * kRate));
    const double a = std::pow(10.0, peakDb / 20.0);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(a * std::sin(6.283185307179586 * freq * double(i) / kRate));
    return s;
}

double PeakDb(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return 20.0 * std::log10(peak);
}

TEST(Loudness, MeasuresKnownSignalsAsTheStandardDoes) {
    // A full-scale 997 Hz sine reads -3.01 LUFS; the measure follows the level dB for dB; the
    // weighting leaves 1 kHz alone, lifts high tones and cuts the lowest.
    EXPECT_NEAR(Loudness::Integrated(Sine(997, 0, 2), kRate), -3.01, 0.1);
    EXPECT_NEAR(Loudness::Integrated(Sine(997, -20, 2), kRate), -23.01, 0.1);
    EXPECT_NEAR(Loudness::Integrated(Sine(997, -20, 0.1), kRate), -23.01, 0.2) << "shorter than one block";
    EXPECT_GT(Loudness::Integrated(Sine(4000, -20, 1), kRate), -21.0);
    EXPECT_LT(Loudness::Integrated(Sine(30, -20, 1), kRate), -24.0);
    EXPECT_EQ(Loudness::Integrated(std::vector<float>(kRate, 0.f), kRate), Loudness::kSilent);
    EXPECT_EQ(Loudness::Integrated({}, kRate), Loudness::kSilent);
    // Silence after a tone is gated out: a tone and a second of silence read as the tone (the
    // blocks that straddle its end, partly silent, pull it down a little).
    std::vector<float> padded = Sine(997, -20, 1);
    padded.resize(padded.size() + kRate, 0.f);
    EXPECT_NEAR(Loudness::Integrated(padded, kRate), -23.01, 1.0);
    EXPECT_GT(Loudness::Integrated(padded, kRate), Loudness::Integrated(Sine(997, -23, 2), kRate));
}

TEST(Loudness, LevelsQuietAndSpikyClipsToTheTargetUnderTheCeiling) {
    std::vector<float> quiet = Sine(440, -40, 1);
    std::vector<float> spiky = Sine(440, -30, 1);
    for (std::size_t i = 0; i < spiky.size(); i += kRate / 8) spiky[i] = 0.9f;  // clicks far above the tone
    for (std::vector<float>* clip : {&quiet, &spiky}) {
        Loudness::Level(*clip, kRate, -16.0);
        EXPECT_NEAR(Loudness::Integrated(*clip, kRate), -16.0, Loudness::kTolerance);
        EXPECT_LE(PeakDb(*clip), Loudness::kCeilingDb + 0.01);
    }
    std::vector<float> silent(1000, 0.f);
    Loudness::Level(silent, kRate, -16.0);
    EXPECT_EQ(silent, std::vector<float>(1000, 0.f));
}

TEST(Loudness, TrimsTheSilentTailToWhatIsKept) {
    std::vector<float> s = Sine(440, -20, 0.5);
    s.resize(s.size() + kRate * 3 / 2, 0.f);
    for (std::size_t i = s.size() - kRate; i < s.size(); i += 7) s[i] = 1e-4f;  // a hiss under the floor
    EXPECT_NEAR(Loudness::TrailingSilence(s, kRate), 1.5, 0.02);
    Loudness::TrimEnd(s, kRate, 0.03);
    EXPECT_NEAR(Loudness::TrailingSilence(s, kRate), 0.03, 0.011);
    EXPECT_NEAR(double(s.size()) / kRate, 0.53, 0.011);
    EXPECT_EQ(Loudness::TrailingSilence({}, kRate), 0.0);
}

// The samples of a 16-bit mono WAV file the baker wrote.
std::vector<float> ReadWav(const std::string& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return out;
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = u32(at + 4), body = at + 8;
        if (id == "fmt " && body + 8 <= bytes.size()) rate = int(u32(body + 4));
        if (id == "data")
            for (std::size_t i = body; i + 2 <= std::min(bytes.size(), body + size); i += 2) {
                std::int16_t v = 0;
                std::memcpy(&v, bytes.data() + i, 2);
                out.push_back(float(v) / 32768.f);
            }
        at = body + size + (size & 1);
    }
    return out;
}

TEST(BakedSounds, EveryClipIsWithinItsKindsLoudnessTargetWithNoSilentTail) {
    const Manifest manifest = Manifest::Load(KP_MANIFEST);
    std::ifstream index(std::string(KP_ASSET_DIR) + "/sounds.json");
    ASSERT_TRUE(index) << "no baked sounds";
    const nlohmann::json sounds = nlohmann::json::parse(index).at("sounds");
    std::map<SoundDef::Kind, std::pair<double, double>> range;  // quietest and loudest, for the report
    for (const SoundDef& def : manifest.sounds) {
        SCOPED_TRACE(def.name);
        ASSERT_TRUE(sounds.contains(def.name));
        int rate = 0;
        const std::vector<float> s =
            ReadWav(std::string(KP_ASSET_DIR) + "/" + sounds[def.name].value("file", ""), rate);
        ASSERT_FALSE(s.empty());
        const double lufs = Loudness::Integrated(s, rate);
        EXPECT_NEAR(lufs, SoundBaker::TargetOf(def), Loudness::kTolerance);
        EXPECT_LE(Loudness::TrailingSilence(s, rate), 0.2);
        auto [it, fresh] = range.try_emplace(def.kind, lufs, lufs);
        it->second = {std::min(it->second.first, lufs), std::max(it->second.second, lufs)};
    }
    for (const auto& [kind, r] : range) std::printf("kind %d: %.1f to %.1f LUFS\n", int(kind), r.first, r.second);
}

}  // namespace
}  // namespace kp::bake
