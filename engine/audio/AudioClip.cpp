#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace kp {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Debug::Log("audio clip " + name + ": unsupported channel count " + std::to_string(channels));
        return nullptr;
    }
    if (sampleRate <= 0) {
        Debug::Log("audio clip " + name + ": invalid sample rate " + std::to_string(sampleRate));
        return nullptr;
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Debug::Log("audio clip " + name + ": sample count is not a whole number of frames");
        return nullptr;
    }
    // A stray NaN from synthesis would poison every mixed block it touches.
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.0f;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

}  // namespace kp
