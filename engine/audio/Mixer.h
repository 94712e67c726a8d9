#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kp {

class ClipStream;

// Sums playing voices into an output buffer; knows nothing of audio devices.
//
// Threads: the audio thread calls Mix while the game thread plays and stops. One mutex guards
// the voice table; Mix holds it while it sums one device block straight from the clips (no copy),
// a game-thread call holds it for one table edit. The audio thread never allocates, frees or
// reads files: a finished voice keeps its clip reference until the game thread reuses the slot,
// and the voices of streamed clips read from rings that the game thread tops up (Refill).
class Mixer {
public:
    using VoiceId = std::uint64_t;  // 0 = no voice; ids are unique in the process
    using Tag = std::uint64_t;      // owner or group tag; 0 = none

    // At most this many voices sound at once; a play beyond it replaces the oldest voice.
    static constexpr std::size_t kMaxVoices = 64;
    // Seconds of a streamed clip read ahead of its voice: how long the game thread may stall.
    static constexpr double kStreamSeconds = 1.0;

    struct VoiceInfo {
        VoiceId id = 0;
        std::string clip;
        Tag owner = 0;
        Tag group = 0;
        double position = 0.0;  // seconds into the clip
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    Mixer();

    // A fresh owner/group tag, unique in the process.
    static Tag NewTag();

    // Starts a voice; 0 when the clip is null or empty. Negative or non-finite volume plays silent.
    VoiceId Play(ClipPtr clip, float volume = 1.0f, bool loop = false, Tag owner = 0, Tag group = 0);
    void Stop(VoiceId voice);
    void StopOwner(Tag owner);
    void StopGroup(Tag group);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetPaused(VoiceId voice, bool paused);
    void SetOwnerPaused(Tag owner, bool paused);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    // Seconds into the voice's clip; 0 when the voice is not playing.
    double Position(VoiceId voice) const;
    // Voices of a group that are still playing, oldest first.
    std::vector<VoiceId> GroupVoices(Tag group) const;
    // Any voice of the owner; paused ones count unless `includePaused` is false.
    bool OwnerPlaying(Tag owner, bool includePaused = true) const;

    // Game thread, once a frame while a device mixes: tops up the voices of streamed clips.
    void Refill();

    // Audio thread: writes `frames` interleaved frames of `channels` at `sampleRate`, every voice
    // resampled linearly from its clip's rate, the sum clamped to [-1, 1]. Finished voices retire.
    void Mix(float* out, int frames, int channels, int sampleRate);
    // Headless: moves every voice on by `seconds` without producing output.
    void Advance(double seconds);
    // What is sounding now, oldest first (for tests and traces).
    std::vector<VoiceInfo> Playing() const;

private:
    struct Voice {
        VoiceId id = 0;  // 0 = free slot (its clip may still be held until reuse)
        ClipPtr clip;
        std::shared_ptr<ClipStream> stream;  // streamed clips only
        double position = 0.0;               // frames of the clip; of play (on past the end when looping) when streamed
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        Tag owner = 0;
        Tag group = 0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    Voice& FreeSlot();
    // Moves a voice on by `step` clip frames; false once it has run off its end.
    static bool Step(Voice& v, double step);
    static void MixVoice(Voice& v, float* out, int frames, int channels, double step);
    static void MixStream(Voice& v, float* out, int frames, int channels, double step);
    static double Seconds(const Voice& v);
    template <class Pred>
    void StopWhere(Pred pred);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // fixed size kMaxVoices, slots ordered by nothing; ids give age
    struct Pending {
        VoiceId voice;
        std::shared_ptr<ClipStream> stream;
        bool loop;
    };
    std::vector<Pending> refill_;  // reused by Refill
};

}  // namespace kp
