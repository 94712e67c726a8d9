// audio: plays the mixer through an SDL audio device. SDL's audio thread pulls blocks from
// Mixer::Mix, which takes the mixer's own lock for each block; the game thread keeps
// playing and stopping voices as before.
#pragma once
#include <atomic>
#include <cstdint>

namespace kp {

class Mixer;

class SdlAudioOutput {
public:
    explicit SdlAudioOutput(Mixer& mixer);
    // Closes the device first, so no callback runs once the output is gone.
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device (float stereo) and starts pulling. False (and a log line) when
    // there is no usable device: the caller then advances the mixer by itself.
    bool Open(int sampleRate = 48000, int blockFrames = 1024);
    void Close();
    // A paused device pulls nothing; the mixer's voices wait where they are.
    void SetPaused(bool paused);
    bool open() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Frames handed to the device so far (audio thread writes, any thread reads).
    std::uint64_t framesPulled() const { return frames_.load(); }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    bool startedAudio_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::atomic<std::uint64_t> frames_{0};
};

}  // namespace kp
