// audio: feeds one playing voice of a streamed clip from the clip's file, so a long song holds
// about a second of samples instead of all of them.
#pragma once
#include <atomic>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kp {

// A ring of frames in play order: frame n of the voice is clip frame n % frames, so a looping
// voice reads on past the clip's end. The game thread writes (Fill), the audio thread reads
// under the mixer's lock (Has, Frame, Release); neither waits for the other.
class ClipStream {
public:
    // Opens the clip's file; a file that cannot be opened leaves the stream failed (logged).
    ClipStream(ClipPtr clip, double seconds);
    bool failed() const { return failed_; }

    // Game thread: reads frames until the ring is full, or up to the clip's end when not looping.
    void Fill(bool loop);
    // Game thread, while no Mix runs: the next frame wanted is `frame`; the ring starts over there.
    void Seek(std::int64_t frame);
    // Audio thread: frames `first` to `last` are in the ring.
    bool Has(std::int64_t first, std::int64_t last) const {
        return first >= read_.load(std::memory_order_relaxed) && last < written_.load(std::memory_order_acquire);
    }
    // The samples of a frame that Has reported, one per channel.
    const std::int16_t* Frame(std::int64_t frame) const { return ring_.data() + (frame % capacity_) * channels_; }
    // Audio thread: frames before `frame` are no longer needed.
    void Release(std::int64_t frame) { read_.store(frame, std::memory_order_release); }
    // Audio thread: the voice wanted frames that were not there yet.
    void MarkDry() { dry_.store(true, std::memory_order_relaxed); }
    // Game thread: whether the voice ran dry since the last call.
    bool TakeDry() { return dry_.exchange(false, std::memory_order_relaxed); }
    std::int64_t capacity() const { return capacity_; }

private:
    bool ReadFrames(std::int64_t clipFrame, std::int64_t count, std::int16_t* into);

    ClipPtr clip_;
    int channels_;
    std::int64_t capacity_;
    std::vector<std::int16_t> ring_;
    std::ifstream file_;
    bool failed_ = false;
    std::atomic<std::int64_t> read_{0};     // oldest frame still needed (audio thread writes)
    std::atomic<std::int64_t> written_{0};  // one past the newest frame in the ring (game thread writes)
    std::atomic<bool> dry_{false};
};

}  // namespace kp
