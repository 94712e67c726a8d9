/*
 * Shared helpers for the audio tests: a log capture, a clip of one repeated value, and a writer
 * for small WAV files.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace kp::audiotest {

// Collects debug log lines for the life of the fixture.
class LogCounter {
public:
    LogCounter() {
        // The sink captures this, so the counter must stay where it was built. The sink it
        // replaces is put back on destruction, so nested counters must end in reverse order.
        previous_ = Debug::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCounter() { Debug::SetSink(std::move(previous_)); }
    // Counts matching lines, not matches: a line that holds the needle twice adds one.
    int Count(std::string_view needle) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    Debug::Sink previous_;
};

inline ClipPtr ConstantClip(std::string name, float value, int frames, int rate = 44100, int channels = 1) {
    return AudioClip::FromSamples(
        std::move(name), std::vector<float>(static_cast<std::size_t>(frames * channels), value), channels, rate);
}

// Writes a 16-bit PCM WAV file of interleaved samples.
inline void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels,
                     int rate) {
    std::string b;
    auto u16 = [&b](unsigned v) {
        b += char(v & 0xFF);
        b += char((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](unsigned v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto bytes = static_cast<unsigned>(samples.size() * 2);
    b += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. With 4000 samples, bytes is 8000 and the size 8036.
    u32(36 + bytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<unsigned>(channels));
    u32(static_cast<unsigned>(rate));
    u32(static_cast<unsigned>(rate * channels * 2));
    u16(static_cast<unsigned>(channels * 2));
    u16(16);
    b += "data";
    u32(bytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary) << b;
}

}  // namespace kp::audiotest
