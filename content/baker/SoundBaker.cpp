/*
 * Turns one sound definition into a 16-bit mono WAV file. Bake works out the loudness target, has
 * Make get raw samples from the renderer or synthesiser for the definition's kind, and passes them
 * to Finish, which settles rate, level, trimming and fade. When there are also words to say, Speak
 * finishes those on their own, Join appends them after a gap, and the whole goes through Finish
 * again. Join neither resamples nor levels, so both clips must be finished first.
 */
#include "content/baker/SoundBaker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/baker/EffectSynth.h"
#include "content/baker/Loudness.h"
#include "content/baker/MidiRenderer.h"
#include "content/baker/SpeechRenderer.h"
#include "content/baker/WavFile.h"

namespace kp::bake {
namespace {

// A fraction of the clip's own peak, about 56 dB below it, so a quiet clip is not trimmed harder
// than a loud one.
constexpr float kSilence = 0.0015f;

// Linear interpolation that holds the last sample at the end: 3 samples taken from 22050 to 44100
// Hz become 6, and the sixth reads position 2.5, where a and b are both 2.
std::vector<float> Resample(const std::vector<float>& in, int from, int to) {
    if (from == to || in.empty()) return in;
    std::size_t count = std::size_t(double(in.size()) * to / from);
    std::vector<float> out(count);
    double step = double(from) / to;
    for (std::size_t i = 0; i < count; ++i) {
        double pos = double(i) * step;
        std::size_t a = std::min(std::size_t(pos), in.size() - 1), b = std::min(a + 1, in.size() - 1);
        float k = float(pos - double(a));
        out[i] = in[a] + (in[b] - in[a]) * k;
    }
    return out;
}

}  // namespace

AudioClip SoundBaker::Speak(const std::string& text, double targetLufs) {
    if (!speech_) throw std::runtime_error("no speech synthesiser");
    SpeechDef words;
    words.text = text;
    return Finish(speech_->Speak(words), targetLufs, true);
}

AudioClip SoundBaker::Join(const AudioClip& first, const AudioClip& then) {
    AudioClip out = first;
    out.samples.resize(out.samples.size() + std::size_t(kSampleRate * kJoinGap), 0.0f);
    out.samples.insert(out.samples.end(), then.samples.begin(), then.samples.end());
    return out;
}

AudioClip SoundBaker::Make(const SoundDef& def) {
    switch (def.kind) {
        case SoundDef::Kind::Note:
            if (!midi_) throw std::runtime_error("no soundfont loaded");
            return midi_->Note(def.note);
        case SoundDef::Kind::Melody:
            if (!midi_) throw std::runtime_error("no soundfont loaded");
            return midi_->Melody(def.melody);
        case SoundDef::Kind::Speech:
            if (!speech_) throw std::runtime_error("no speech synthesiser");
            return speech_->Speak(def.speech);
        case SoundDef::Kind::Effect:
            if (!EffectSynth::Knows(def.effect)) throw std::runtime_error("unknown effect \"" + def.effect + "\"");
            return EffectSynth::Make(def.effect);
    }
    return AudioClip{};
}

AudioClip SoundBaker::Finish(AudioClip clip, double targetLufs, bool trimStart) {
    clip.samples = Resample(clip.samples, clip.sampleRate, kSampleRate);
    clip.sampleRate = kSampleRate;
    std::vector<float>& s = clip.samples;
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // An empty or all-zero clip has no level to raise, so it is returned with only its rate
    // changed.
    if (peak <= 0.0f) return clip;
    if (trimStart) {
        auto loud = [&](float v) { return std::fabs(v) > kSilence * peak; };
        auto first = std::find_if(s.begin(), s.end(), loud);
        std::size_t lead = std::size_t(first - s.begin());
        // Keeps 10 ms (441 samples) ahead of the first loud sample so a soft onset survives: of
        // 1000 quiet samples 559 are erased, of 300 none.
        s.erase(s.begin(), s.begin() + long(lead > kSampleRate / 100 ? lead - kSampleRate / 100 : 0));
    }
    // A clip ends where it falls silent: a loop goes on from its last note, a sound that
    // follows it is not kept waiting. Levelled before the cut (the silence floor is a level)
    // and after it (the cut tail no longer counts).
    Loudness::Level(s, kSampleRate, targetLufs);
    Loudness::TrimEnd(s, kSampleRate, kKeptTail);
    Loudness::Level(s, kSampleRate, targetLufs);
    // At most 20 ms (882 samples), or a quarter of a shorter clip. The last sample is multiplied
    // by 0, so the sound does not stop with a click.
    std::size_t fade = std::min(s.size() / 4, std::size_t(kSampleRate / 50));
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
    return clip;
}

double SoundBaker::TargetOf(const SoundDef& def) {
    // A gain of 0.5 lowers the target by about 6 dB. The lower clamp keeps log10 away from zero
    // and limits the cut to 26 dB; a gain above 1 counts as 1.
    return Loudness::Target(def.kind) + 20.0 * std::log10(std::clamp(double(def.gain), 0.05, 1.0));
}

SoundInfo SoundBaker::Bake(const SoundDef& def, const std::string& outDir) {
    const double target = TargetOf(def);
    AudioClip clip = Finish(Make(def), target, def.kind == SoundDef::Kind::Speech);
    if (!def.say.empty()) clip = Finish(Join(clip, Speak(def.say, target)), target, false);
    if (clip.samples.empty()) throw std::runtime_error("sound " + def.name + " came out empty");
    std::vector<std::int16_t> pcm(clip.samples.size());
    // Clamping comes before the cast so it cannot overflow: 1.0 becomes 32767 and -1.0 becomes
    // -32767.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
    SoundInfo info;
    info.file = "sounds/" + def.name + ".wav";
    info.sampleRate = clip.sampleRate;
    info.channels = 1;
    info.frames = long(pcm.size());
    info.seconds = double(pcm.size()) / clip.sampleRate;
    WavFile::Write(outDir + "/" + info.file, pcm, clip.sampleRate, 1);
    return info;
}

}  // namespace kp::bake
