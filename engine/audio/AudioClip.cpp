/*
 * Makes immutable clips, either holding their samples in memory or naming the place in a file
 * where they lie. Every factory ends in the ValidShape check and gives null when it fails;
 * FromSamples converts its floats and leaves the rest to FromPcm16.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace kp {

bool AudioClip::ValidShape(const std::string& name, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Debug::Log("audio clip " + name + ": unsupported channel count " + std::to_string(channels));
        return false;
    }
    if (sampleRate <= 0) {
        Debug::Log("audio clip " + name + ": invalid sample rate " + std::to_string(sampleRate));
        return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::vector<std::int16_t> samples, int channels,
                                                      int sampleRate) {
    // Comes first because the modulo below divides by the channel count.
    if (!ValidShape(name, channels, sampleRate)) return nullptr;
    // Five samples in stereo, for instance, leave half a frame over and are refused.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Debug::Log("audio clip " + name + ": sample count is not a whole number of frames");
        return nullptr;
    }
    // The constructor is private, out of reach of make_shared. The pointer is non-const only while
    // the fields are filled in; callers get it as const.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate));
    clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples,
                                                        int channels, int sampleRate) {
    // Scaled by 32768: 0.5 becomes 16384 and -1 becomes -32768, while 1 would give 32768, too
    // large for 16 bits, and is held at 32767.
    std::vector<std::int16_t> pcm(samples.size());
    // A stray NaN from synthesis would poison every mixed block it touches.
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        if (!std::isfinite(s)) return std::int16_t{0};
        // The inverse of ToFloat, so values of k/32768 come back exactly; +1 is one step short.
        return static_cast<std::int16_t>(std::min(std::lround(std::clamp(s, -1.0f, 1.0f) * 32768.0f), 32767L));
    });
    return FromPcm16(std::move(name), std::move(pcm), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Streamed(std::string name, std::filesystem::path file,
                                                     std::uint64_t dataOffset, std::int64_t frames, int channels,
                                                     int sampleRate) {
    if (!ValidShape(name, channels, sampleRate)) return nullptr;
    // An empty path must be refused, since streamed() tells the two kinds of clip apart by it.
    // Zero frames are accepted.
    if (file.empty() || frames < 0) {
        Debug::Log("audio clip " + name + ": a streamed clip needs a file and a frame count");
        return nullptr;
    }
    // Only the location is stored: the file is not opened here, so a missing one goes unnoticed at
    // this point. samples_ stays empty, so At must not be used on such a clip.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate));
    clip->file_ = std::move(file);
    clip->dataOffset_ = dataOffset;
    clip->frames_ = frames;
    return clip;
}

}  // namespace kp
