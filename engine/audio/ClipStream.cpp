/*
 * Copies 16-bit frames from a clip's file into a ring that one mixer voice plays from. The
 * counters read_ and written_ bound the frames held. A frame's slot is its number modulo the
 * capacity, and its place in the clip is its number modulo the clip's length.
 */
#include "engine/audio/ClipStream.h"

#include <algorithm>
#include <bit>

#include "engine/core/Log.h"

namespace kp {

static_assert(std::endian::native == std::endian::little, "WAV samples are read straight into memory");

// The ring holds at least two frames, since interpolation needs a frame and its successor at the
// same time.
ClipStream::ClipStream(ClipPtr clip, double seconds)
    : clip_(std::move(clip)),
      channels_(clip_->channels()),
      capacity_(std::max<std::int64_t>(2, static_cast<std::int64_t>(seconds * clip_->sampleRate()))),
      ring_(static_cast<std::size_t>(capacity_ * channels_)),
      file_(clip_->file(), std::ios::binary) {
    if (!file_) {
        failed_ = true;
        Debug::Log("sound: cannot open the stream of clip " + clip_->name());
    }
}

bool ClipStream::ReadFrames(std::int64_t clipFrame, std::int64_t count, std::int16_t* into) {
    const auto frameBytes = static_cast<std::int64_t>(channels_) * 2;
    file_.seekg(static_cast<std::streamoff>(clip_->dataOffset() + static_cast<std::uint64_t>(clipFrame * frameBytes)));
    return static_cast<bool>(
        file_.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count * frameBytes)));
}

void ClipStream::Fill(bool loop) {
    if (failed_) return;
    const std::int64_t total = clip_->frames();
    std::int64_t next = written_.load(std::memory_order_relaxed);
    const std::int64_t limit = read_.load(std::memory_order_acquire) + capacity_;
    while (next < limit && (loop || next < total)) {
        const std::int64_t clipFrame = next % total;
        const std::int64_t slot = next % capacity_;
        // A run stops at the free space, the clip's end or the ring's end, whichever comes first,
        // so one read never wraps. Looping with 100 clip frames, capacity 40, next 90 and limit
        // 130, the runs are 10, 20 and 10 frames.
        const std::int64_t run = std::min({limit - next, total - clipFrame, capacity_ - slot});
        if (!ReadFrames(clipFrame, run, ring_.data() + slot * channels_)) {
            failed_ = true;  // the voice then runs dry and stays silent
            Debug::Log("sound: cannot read the stream of clip " + clip_->name());
            return;
        }
        next += run;
        // Release order makes the samples visible before the count that Has loads with acquire.
        written_.store(next, std::memory_order_release);
    }
}

void ClipStream::Seek(std::int64_t frame) {
    read_.store(frame, std::memory_order_relaxed);
    written_.store(frame, std::memory_order_relaxed);
}

}  // namespace kp
