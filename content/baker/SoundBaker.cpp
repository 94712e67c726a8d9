#include "content/baker/SoundBaker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/baker/EffectSynth.h"
#include "content/baker/MidiRenderer.h"
#include "content/baker/SpeechRenderer.h"
#include "content/baker/WavFile.h"

namespace kp::bake {
namespace {

constexpr float kSilence = 0.0015f;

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

AudioClip SoundBaker::Finish(AudioClip clip, float gain, bool trimStart, bool trimEnd) {
    clip.samples = Resample(clip.samples, clip.sampleRate, kSampleRate);
    clip.sampleRate = kSampleRate;
    std::vector<float>& s = clip.samples;
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak <= 0.0f) return clip;
    auto loud = [&](float v) { return std::fabs(v) > kSilence * peak; };
    if (trimEnd) {
        auto last = std::find_if(s.rbegin(), s.rend(), loud);
        s.resize(std::min(s.size(), std::size_t(s.rend() - last) + kSampleRate / 50));
    }
    if (trimStart) {
        auto first = std::find_if(s.begin(), s.end(), loud);
        std::size_t lead = std::size_t(first - s.begin());
        s.erase(s.begin(), s.begin() + long(lead > kSampleRate / 100 ? lead - kSampleRate / 100 : 0));
    }
    std::size_t fade = std::min(s.size() / 4, std::size_t(kSampleRate / 50));
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
    float scale = std::clamp(gain, 0.05f, 1.0f) * 0.89f / peak;  // -1 dBFS at gain 1
    for (float& v : s) v *= scale;
    return clip;
}

SoundInfo SoundBaker::Bake(const SoundDef& def, const std::string& outDir) {
    // Effects are timed as made: the ring's closing pause is what spaces it when it loops.
    bool effect = def.kind == SoundDef::Kind::Effect;
    AudioClip clip = Finish(Make(def), def.gain, def.kind == SoundDef::Kind::Speech, !effect);
    if (clip.samples.empty()) throw std::runtime_error("sound " + def.name + " came out empty");
    std::vector<std::int16_t> pcm(clip.samples.size());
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
