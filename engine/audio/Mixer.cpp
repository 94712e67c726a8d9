/*
 * Keeps a fixed table of voices and sums them into interleaved float output. Play fills a slot,
 * the Stop calls empty slots, and Mix or Advance moves positions on and retires a voice at its end
 * by zeroing its id. Clips in memory are read directly; streamed ones come through a ClipStream
 * ring that Play fills first and Refill tops up. The table is touched under mutex_, while file
 * reads happen outside it, so the audio thread does not wait for a disk.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/ClipStream.h"
#include "engine/core/Log.h"

namespace kp {
namespace {

// Tags and voice ids share this counter, so a lower voice id means an older voice. Starting at 1
// keeps 0 free to mean none.
std::atomic<std::uint64_t> g_nextId{1};

// A single NaN volume would spoil the sum of every voice, and the clamp at the end of Mix would
// let it through.
float SafeVolume(float volume) { return std::isfinite(volume) && volume > 0.0f ? volume : 0.0f; }

// Adds one clip frame (left, right; right == left for mono clips) to one output frame.
// Mono clips feed every output channel; stereo clips feed left and right, or their average in mono.
void AddFrame(float* frame, int channels, bool monoClip, float left, float right) {
    if (channels == 1) {
        frame[0] += monoClip ? left : 0.5f * (left + right);
        return;
    }
    frame[0] += left;
    frame[1] += right;
    if (monoClip) {
        for (int c = 2; c < channels; ++c) frame[c] += left;
    }
}

// Adds one interpolated clip frame between `a` and `b`, at `volume`, to one output frame.
void AddInterpolated(float* frame, int channels, bool mono, const std::int16_t* a, const std::int16_t* b, float frac,
                     float volume) {
    const float a0 = AudioClip::ToFloat(a[0]), b0 = AudioClip::ToFloat(b[0]);
    // Linear blend: a quarter of the way from 0.2 to 0.6 gives 0.2 + 0.4 * 0.25 = 0.3.
    const float left = a0 + (b0 - a0) * frac;
    float right = left;
    if (!mono) {
        const float a1 = AudioClip::ToFloat(a[1]), b1 = AudioClip::ToFloat(b[1]);
        right = a1 + (b1 - a1) * frac;
    }
    AddFrame(frame, channels, mono, volume * left, volume * right);
}

}  // namespace

// Refill adds at most one entry per slot, so this reservation spares it from allocating while it
// holds the lock.
Mixer::Mixer() : voices_(kMaxVoices) { refill_.reserve(kMaxVoices); }

Mixer::Tag Mixer::NewTag() { return g_nextId.fetch_add(1); }

// The caller holds mutex_, and the pointer is good only while it does, since the slot may be
// retired or reused afterwards. Zero is turned away because free slots carry id 0 and would match.
Mixer::Voice* Mixer::Find(VoiceId voice) {
    if (voice == 0) return nullptr;
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const { return const_cast<Mixer*>(this)->Find(voice); }

Mixer::Voice& Mixer::FreeSlot() {
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
    if (it != voices_.end()) return *it;
    // The table is full, so the voice with the smallest id, the oldest, gives way, even if it is
    // looping or paused.
    return *std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.id < b.id; });
}

// The stream is opened and filled before the lock is taken, so the audio thread neither waits for
// the file nor meets a new voice with an empty ring. Turning away empty clips also keeps the
// divisions by clip length elsewhere from dividing by zero.
Mixer::VoiceId Mixer::Play(ClipPtr clip, float volume, bool loop, Tag owner, Tag group) {
    if (!clip || clip->frames() == 0) return 0;
    std::shared_ptr<ClipStream> stream;
    if (clip->streamed()) {
        stream = std::make_shared<ClipStream>(clip, kStreamSeconds);
        if (stream->failed()) return 0;
        stream->Fill(loop);
    }
    VoiceId id = g_nextId.fetch_add(1);
    Voice fresh{id, std::move(clip), std::move(stream), 0.0, SafeVolume(volume), loop, false, owner, group};
    {
        std::lock_guard lock(mutex_);
        std::swap(FreeSlot(), fresh);
    }
    return id;  // `fresh` now holds the slot's old clip, released here outside the lock
}

template <class Pred>
void Mixer::StopWhere(Pred pred) {
    std::vector<Voice> released;  // declared before the lock, so freed after it is let go
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Moving the clip and stream out leaves null pointers in the free slot, so code that walks
        // the table must test the id before it touches the clip.
        if (v.id != 0 && pred(v)) {
            v.id = 0;
            released.push_back({0, std::move(v.clip), std::move(v.stream)});
        }
    }
}

void Mixer::Stop(VoiceId voice) {
    if (voice != 0) StopWhere([voice](const Voice& v) { return v.id == voice; });
}

void Mixer::StopOwner(Tag owner) {
    if (owner != 0) StopWhere([owner](const Voice& v) { return v.owner == owner; });
}

void Mixer::StopGroup(Tag group) {
    if (group != 0) StopWhere([group](const Voice& v) { return v.group == group; });
}

void Mixer::StopAll() {
    StopWhere([](const Voice&) { return true; });
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->paused = paused;
}

void Mixer::SetOwnerPaused(Tag owner, bool paused) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Testing owner against 0 keeps voices that were started without an owner from being
        // paused as if they shared one.
        if (v.id != 0 && owner != 0 && v.owner == owner) v.paused = paused;
    }
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->loop = loop;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->volume = SafeVolume(volume);
}

double Mixer::Position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? Seconds(*v) : 0.0;
}

// Only a looping streamed voice counts on past its clip's end, so only its position is folded
// back. With 441000 frames at 22050 Hz, position 463050 folds to 22050, which is 1 second. The
// caller holds the lock and passes a voice in use.
double Mixer::Seconds(const Voice& v) {
    const double position =
        v.stream && v.loop ? std::fmod(v.position, static_cast<double>(v.clip->frames())) : v.position;
    return position / v.clip->sampleRate();
}

std::vector<Mixer::VoiceId> Mixer::GroupVoices(Tag group) const {
    std::vector<VoiceId> ids;
    {
        std::lock_guard lock(mutex_);
        for (const Voice& v : voices_) {
            if (v.id != 0 && group != 0 && v.group == group) ids.push_back(v.id);
        }
    }
    // Slots are reused in no particular order, so sorting by id is what puts the oldest first.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool Mixer::OwnerPlaying(Tag owner, bool includePaused) const {
    std::lock_guard lock(mutex_);
    return owner != 0 && std::any_of(voices_.begin(), voices_.end(), [owner, includePaused](const Voice& v) {
               return v.id != 0 && v.owner == owner && (includePaused || !v.paused);
           });
}

// No samples are consumed here, so a streamed voice restarts its ring at the new position, and its
// looping position keeps growing. A looping clip in memory wraps instead: 100 frames, position 95
// and step 10 give 5. On false the caller must free the slot.
bool Mixer::Step(Voice& v, double step) {
    v.position += step;
    auto frames = static_cast<double>(v.clip->frames());
    if (v.stream) {
        if (!v.loop && v.position >= frames) return false;
        v.stream->Seek(static_cast<std::int64_t>(v.position));
        return true;
    }
    if (v.position < frames) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, frames);
    return true;
}

// The hot loop: clip shape hoisted, one interpolation per clip channel and output frame.
void Mixer::MixVoice(Voice& v, float* out, int frames, int channels, double step) {
    if (v.stream) {
        MixStream(v, out, frames, channels, step);
        return;
    }
    const std::int16_t* data = v.clip->samples().data();
    const int clipChannels = v.clip->channels();
    const std::int64_t clipFrames = v.clip->frames();
    const auto end = static_cast<double>(clipFrames);
    const bool mono = clipChannels == 1;
    double position = v.position;
    for (int f = 0; f < frames; ++f) {
        auto i0 = static_cast<std::int64_t>(position);
        // Interpolate towards the next frame: the first one when looping, none past the end.
        std::int64_t i1 = i0 + 1 < clipFrames ? i0 + 1 : (v.loop ? 0 : i0);
        auto frac = static_cast<float>(position - static_cast<double>(i0));
        AddInterpolated(out + static_cast<std::size_t>(f) * static_cast<std::size_t>(channels), channels, mono,
                        data + i0 * clipChannels, data + i1 * clipChannels, frac, v.volume);
        position += step;
        if (position >= end) {
            if (!v.loop) {
                v.id = 0;  // retired; the clip reference goes when the game thread reuses the slot
                return;
            }
            // fmod keeps the part beyond the end, so the loop stays in time: with 100 frames,
            // 100.5 becomes 0.5. It also copes with a step longer than the clip.
            position = std::fmod(position, end);
        }
    }
    v.position = position;
}

// The same over the stream's ring, in frames of play. A frame not read in yet stalls the voice
// where it is (a gap, not a skip) until the game thread catches up.
void Mixer::MixStream(Voice& v, float* out, int frames, int channels, double step) {
    ClipStream& stream = *v.stream;
    const std::int64_t clipFrames = v.clip->frames();
    const auto end = static_cast<double>(clipFrames);
    const bool mono = v.clip->channels() == 1;
    double position = v.position;
    for (int f = 0; f < frames; ++f) {
        auto i0 = static_cast<std::int64_t>(position);
        // A looping voice can ask for i0 + 1 past the clip's end, because the ring holds the
        // clip's first frame again under that number. Without looping, the last frame is paired
        // with itself, since Fill stops there and Has would not report a later one.
        std::int64_t i1 = v.loop || i0 + 1 < clipFrames ? i0 + 1 : i0;
        // The rest of the block keeps whatever other voices put there, and position stays at the
        // frame that was missing.
        if (!stream.Has(i0, i1)) {
            stream.MarkDry();
            break;
        }
        auto frac = static_cast<float>(position - static_cast<double>(i0));
        AddInterpolated(out + static_cast<std::size_t>(f) * static_cast<std::size_t>(channels), channels, mono,
                        stream.Frame(i0), stream.Frame(i1), frac, v.volume);
        position += step;
        if (!v.loop && position >= end) {
            v.id = 0;
            return;
        }
    }
    v.position = position;
    // Frames before the whole part of position are given up, which makes room for Fill. The frame
    // at position itself is kept, as the next block may still interpolate from it.
    stream.Release(static_cast<std::int64_t>(position));
}

void Mixer::Refill() {
    {
        // Copying the shared pointers lets Fill read files without the lock, and keeps each stream
        // alive if its voice is stopped in the loop below.
        std::lock_guard lock(mutex_);
        for (const Voice& v : voices_)
            if (v.id != 0 && v.stream) refill_.push_back({v.id, v.stream, v.loop});
    }
    for (Pending& p : refill_) {
        if (p.stream->TakeDry() && !p.stream->failed())
            Debug::Log("sound: a streamed clip ran dry; the game fell behind its sound");
        p.stream->Fill(p.loop);
        // Ids are not reused, so if the audio thread has retired this voice in the meantime, Stop
        // matches nothing.
        if (p.stream->failed()) Stop(p.voice);  // an unreadable file ends its voice instead of holding it silent
    }
    refill_.clear();  // the last reference to a stopped voice's stream may go here, off the audio thread
}

void Mixer::Mix(float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0 || channels <= 0) return;
    // Voices add to what is in the buffer, so it must start at zero. Clearing before the rate
    // check means that a call without a usable rate still gives silence.
    std::fill_n(out, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
    if (sampleRate <= 0) return;
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            if (v.id == 0 || v.paused) continue;
            // The step is clip frames per output frame: a 22050 Hz clip on a 44100 Hz device moves
            // 0.5 at a time, so each clip frame spans two output frames.
            MixVoice(v, out, frames, channels, static_cast<double>(v.clip->sampleRate()) / sampleRate);
        }
    }
    // Clamping waits for the full sum so that voices can cancel: 0.8 + 0.7 - 0.6 gives 0.9, where
    // clamping after each voice would give 0.4. It touches only the caller's buffer and so needs
    // no lock.
    for (std::size_t i = 0, n = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels); i < n; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void Mixer::Advance(double seconds) {
    // A negative or non-finite step would carry positions outside the clip, and they are later
    // used as frame indices.
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.id == 0 || v.paused) continue;
        if (!Step(v, seconds * v.clip->sampleRate())) v.id = 0;
    }
}

std::vector<Mixer::VoiceInfo> Mixer::Playing() const {
    std::vector<VoiceInfo> playing;
    {
        std::lock_guard lock(mutex_);
        for (const Voice& v : voices_) {
            if (v.id == 0) continue;
            playing.push_back({v.id, v.clip->name(), v.owner, v.group, Seconds(v), v.volume, v.loop, v.paused});
        }
    }
    std::sort(playing.begin(), playing.end(), [](const VoiceInfo& a, const VoiceInfo& b) { return a.id < b.id; });
    return playing;
}

}  // namespace kp
