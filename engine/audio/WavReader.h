#pragma once
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace kp {

// Reads 16-bit PCM WAV (RIFF) into clips. Anything malformed or truncated gives null and one log line.
class WavReader {
public:
    // Files over this size are refused before reading (a broken index must not exhaust memory).
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    static ClipPtr Parse(std::span<const std::uint8_t> bytes, std::string name);
    // A file longer than `streamLongerThan` seconds becomes a streamed clip: only its header is
    // read now, and its samples stay in the file until a voice plays them.
    static ClipPtr Load(const std::filesystem::path& path, std::string name,
                        double streamLongerThan = std::numeric_limits<double>::infinity());
};

}  // namespace kp
