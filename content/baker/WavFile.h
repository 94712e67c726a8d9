// baker: 16-bit PCM WAV files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kp::bake {

class WavFile {
public:
    // Interleaved samples; throws std::runtime_error on failure.
    static void Write(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate, int channels);
};

}  // namespace kp::bake
