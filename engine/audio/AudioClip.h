// A sound in memory, immutable once made; voices share it through shared_ptr.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kp {

class AudioClip {
public:
    // Makes a clip from interleaved samples; null (with a log line) when the shape is invalid:
    // channels not 1 or 2, rate not positive, or a sample count that is not whole frames.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int sampleRate);

    const std::string& name() const { return name_; }
    // Interleaved, channel after channel within each frame.
    std::span<const float> samples() const { return samples_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }

    // Sample of one channel at one frame; callers stay inside frames() and channels().
    float At(std::int64_t frame, int channel) const { return samples_[frame * channels_ + channel]; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace kp
