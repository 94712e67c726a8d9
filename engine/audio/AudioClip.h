// A sound, immutable once made; voices share it through shared_ptr. Short clips hold their
// 16-bit samples in memory; long ones only say where their samples lie in their file, and a
// playing voice reads them from there a block at a time (see ClipStream).
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kp {

class AudioClip {
public:
    // Makes a clip from interleaved samples; null (with a log line) when the shape is invalid:
    // channels not 1 or 2, rate not positive, or a sample count that is not whole frames.
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::vector<std::int16_t> samples, int channels,
                                                      int sampleRate);
    // The same from floats in [-1, 1] (synthesised sounds, tests): clamped, non-finite values silent.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                        int channels, int sampleRate);
    // A clip whose `frames` 16-bit little-endian frames start `dataOffset` bytes into `file`;
    // null (with a log line) for an invalid shape.
    static std::shared_ptr<const AudioClip> Streamed(std::string name, std::filesystem::path file,
                                                     std::uint64_t dataOffset, std::int64_t frames, int channels,
                                                     int sampleRate);

    const std::string& name() const { return name_; }
    // Interleaved, channel after channel within each frame; empty for a streamed clip.
    std::span<const std::int16_t> samples() const { return samples_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    bool streamed() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    std::uint64_t dataOffset() const { return dataOffset_; }
    // Bytes of samples held in memory.
    std::size_t heldBytes() const { return samples_.size() * sizeof(std::int16_t); }

    // Sample of one channel at one frame of an in-memory clip; callers stay inside frames() and channels().
    float At(std::int64_t frame, int channel) const { return ToFloat(samples_[frame * channels_ + channel]); }
    static float ToFloat(std::int16_t s) { return static_cast<float>(s) * (1.0f / 32768.0f); }

private:
    AudioClip(std::string name, int channels, int sampleRate)
        : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate) {}
    static bool ValidShape(const std::string& name, int channels, int sampleRate);

    std::string name_;
    std::vector<std::int16_t> samples_;
    std::filesystem::path file_;
    std::uint64_t dataOffset_ = 0;
    std::int64_t frames_ = 0;
    int channels_;
    int sampleRate_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace kp
