/*
 * Computes sound effects sample by sample from sines, filtered noise and decaying envelopes, and
 * finds them by name. Each maker starts from a silent buffer, fills it with its notes or noise and
 * returns it; a table maps each name to its maker. Make runs that maker and hands a name the table
 * lacks to AnimalCalls, just as Knows and Names join the two sets. Layers are summed without
 * clamping, so samples may pass 1 in size.
 */
#include "content/baker/EffectSynth.h"

#include "content/baker/AnimalCalls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace kp::bake {
namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318531f;

// A linear congruential generator whose state wraps at 32 bits. Each maker that needs noise
// creates its own, so an effect does not depend on which effects were made before it.
struct Noise {
    std::uint32_t state = 0x2545F491u;  // fixed seed: the same bake every time
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly; divided by 2^23 they run from 0 to just under 2,
        // so the result lies in [-1, 1). The low bits of such a generator repeat quickly and are
        // dropped.
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

std::vector<float> Silence(float seconds) { return std::vector<float>(std::size_t(seconds * kRate), 0.0f); }

// A struck bell-like tone: a fundamental with a few decaying partials, added into out.
void Bell(std::vector<float>& out, float at, float freq, float length, float level) {
    std::size_t start = std::size_t(at * kRate), count = std::size_t(length * kRate);
    // Grows the buffer when the tone runs past its end, so the length a caller passed to Silence
    // is a minimum for bells, not a limit.
    if (out.size() < start + count) out.resize(start + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float t = float(i) / kRate;
        float attack = std::min(1.0f, t / 0.004f);
        // The decay scales with length: at the last sample it is down to about exp(-5), 0.7 % of
        // its start, so cutting the tone there is hardly heard.
        float env = attack * std::exp(-t * 5.0f / length);
        // The upper partials die faster than the fundamental, so the tone starts bright and ends
        // nearly pure. The factor 3.01 instead of 3 sets the last partial slightly out of tune, as
        // in a real bell.
        float v = std::sin(kTwoPi * freq * t) + 0.35f * std::sin(kTwoPi * freq * 2.0f * t) * std::exp(-t * 12.0f) +
                  0.15f * std::sin(kTwoPi * freq * 3.01f * t) * std::exp(-t * 20.0f);
        out[start + i] += level * env * v;
    }
}

std::vector<float> Ring() {
    std::vector<float> out = Silence(5.4f);
    for (int ring = 0; ring < 3; ++ring) {
        float begin = float(ring) * 1.8f;
        // Sixteen strikes alternate between two pitches. The last begins at 1.05 s and ends at
        // 1.17 s, which leaves about 0.63 s of quiet before the next ring at 1.8 s.
        for (int k = 0; k < 16; ++k) Bell(out, begin + float(k) * 0.07f, k % 2 ? 1108.7f : 880.0f, 0.12f, 0.5f);
    }
    return out;
}

std::vector<float> Message() {
    std::vector<float> out = Silence(1.4f);
    Bell(out, 0.0f, 1046.5f, 0.5f, 0.6f);
    Bell(out, 0.13f, 1318.5f, 0.5f, 0.6f);
    Bell(out, 0.26f, 1568.0f, 1.0f, 0.7f);
    return out;
}

std::vector<float> Click() {
    std::vector<float> out = Silence(0.05f);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        // By the end of the 50 ms buffer the envelope is down to about exp(-7), under 0.1 %, so no
        // fade-out is needed.
        out[i] = std::exp(-t * 140.0f) * (0.8f * std::sin(kTwoPi * 1800.0f * t) + 0.25f * noise.Next());
    }
    return out;
}

std::vector<float> Success() {
    std::vector<float> out = Silence(1.2f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // The last note is held longer: it starts at 0.3 s and ends at 1.1 s, inside the 1.2 s buffer.
    for (int i = 0; i < 4; ++i) Bell(out, float(i) * 0.1f, notes[i], i == 3 ? 0.8f : 0.3f, 0.5f);
    return out;
}

std::vector<float> Fail() {
    std::vector<float> out = Silence(0.65f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        // One loop plays two notes, 415 Hz and then 311 Hz from 0.3 s on. The local time restarts
        // with the second, so each note gets its own 20 ms attack and decay.
        bool second = t > 0.3f;
        float local = second ? t - 0.3f : t;
        float freq = (second ? 311.0f : 415.0f) * (1.0f + 0.01f * std::sin(kTwoPi * 6.0f * t));
        float env = std::min(1.0f, local / 0.02f) * std::exp(-local * 4.0f) * (local < 0.3f || second ? 1.0f : 0.0f);
        float phase = std::fmod(freq * t, 1.0f);
        // Folds the phase, 0 to 1, into a triangle wave: 1 at phase 0, -1 at 0.5 and back to 1.
        float triangle = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        out[i] = 0.6f * env * triangle;
    }
    return out;
}

std::vector<float> Pop() {
    std::vector<float> out = Silence(0.16f);
    Noise noise;
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        float freq = 150.0f + 850.0f * std::exp(-t * 40.0f);
        // The phase is summed step by step because the pitch changes: it falls from 1000 Hz
        // towards 150 Hz and is near 463 Hz after 25 ms. Computing sin(freq * t) would bend the
        // sweep.
        phase += kTwoPi * freq / kRate;
        out[i] = std::exp(-t * 30.0f) * std::sin(phase) + 0.5f * std::exp(-t * 300.0f) * noise.Next();
    }
    return out;
}

std::vector<float> Whoosh() {
    std::vector<float> out = Silence(0.6f);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float u = float(i) / float(out.size());
        float cutoff = 300.0f + 2700.0f * std::sin(3.14159f * u);
        // One-pole low-pass coefficient for this cutoff. It moves with the sweep from 300 Hz up to
        // 3000 Hz and back: about 0.04 at the ends and 0.35 in the middle.
        float k = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
        low += k * (noise.Next() - low);
        out[i] = std::sin(3.14159f * u) * low;
    }
    return out;
}

std::vector<float> Chirp() {
    std::vector<float> out = Silence(1.0f);
    for (int c = 0; c < 6; ++c) {
        // Two groups of three: starts at 0, 0.09 and 0.18 s, then 0.57, 0.66 and 0.75 s.
        float begin = float(c) * 0.09f + (c >= 3 ? 0.3f : 0.0f);
        std::size_t start = std::size_t(begin * kRate), count = std::size_t(0.05f * kRate);
        float phase = 0.0f;
        for (std::size_t i = 0; i < count; ++i) {
            float u = float(i) / float(count);
            phase += kTwoPi * (2800.0f + 1800.0f * u) / kRate;
            // The write has no bounds check: the last chirp ends at 0.8 s, inside the 1 s buffer.
            // Keep that true when changing the timing. The half-sine window brings each chirp in
            // and out at zero.
            out[start + i] += 0.7f * std::sin(3.14159f * u) * std::sin(phase);
        }
    }
    return out;
}

std::vector<float> Twinkle() {
    std::vector<float> out = Silence(1.3f);
    const float notes[] = {2093.0f, 2637.0f, 3136.0f, 2349.3f, 3520.0f, 2637.0f, 4186.0f, 3136.0f};
    for (int i = 0; i < 8; ++i) Bell(out, float(i) * 0.09f, notes[i], 0.45f, 0.35f);
    return out;
}

// A right letter: two quick rising bell notes, short enough for a tap every half second.
std::vector<float> Right() {
    std::vector<float> out = Silence(0.45f);
    Bell(out, 0.0f, 1318.5f, 0.2f, 0.5f);
    Bell(out, 0.07f, 1975.5f, 0.35f, 0.55f);
    return out;
}

// A wrong letter: a soft falling "boop", friendly rather than a buzzer.
std::vector<float> Wrong() {
    std::vector<float> out = Silence(0.35f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        // Glides from 330 Hz to 220 Hz over the first 0.25 s and then holds.
        float freq = 330.0f - 110.0f * std::min(1.0f, t / 0.25f);
        phase += kTwoPi * freq / kRate;
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 9.0f);
        out[i] = env * (std::sin(phase) + 0.2f * std::sin(2.0f * phase));
    }
    return out;
}

// A firework: a whistle rising to the burst, the bang at kBangAt (the burst of every firework
// effect), then a crackle tail of sparks. The variants differ in depth, bangs and crackle.
constexpr float kBangAt = 0.25f;

// The variants below fill this by position, so the order of the fields matters.
struct FireworkSound {
    float thump;   // Hz of the bang's low body
    int bangs;     // one, or a double report
    float rumble;  // seconds the bang's noise takes to die away
    int crackles;  // sparks in the tail
    float tail;    // seconds the tail lasts
};

// Adds one bang from the given time to the end of the buffer, on top of what is already there, so
// two reports overlap.
void Bang(std::vector<float>& out, float at, const FireworkSound& f, std::uint32_t seed) {
    Noise noise;
    // Gives each bang a noise stream of its own; with an unchanged state it would repeat the noise
    // used for the whistle.
    noise.state ^= seed;
    const std::size_t start = std::size_t(at * kRate);
    float low = 0.0f, phase = 0.0f;
    for (std::size_t i = start; i < out.size(); ++i) {
        const float t = float(i - start) / kRate;
        const float n = noise.Next();
        const float cutoff = 250.0f + 3500.0f * std::exp(-t * 10.0f);
        low += (1.0f - std::exp(-kTwoPi * cutoff / kRate)) * (n - low);
        // The body's pitch drops from thump to 45 % of it: 90 Hz sinks towards 40.5 Hz.
        phase += kTwoPi * (f.thump * (0.45f + 0.55f * std::exp(-t * 12.0f))) / kRate;
        // Three layers: a raw noise crack gone within some 50 ms, low-passed noise that falls to
        // exp(-4), about 2 %, after rumble seconds, and the sinking tone.
        out[i] += 0.9f * std::exp(-t * 90.0f) * n + 1.3f * std::exp(-t * 4.0f / f.rumble) * low +
                  0.8f * std::exp(-t * 7.0f) * std::sin(phase);
    }
}

std::vector<float> Firework(const FireworkSound& f) {
    // Sparks start at the latest 0.25 s plus the tail after the burst, so 0.4 s leaves room for
    // them to die away. With a tail of 0.7 s the clip lasts 1.35 s.
    std::vector<float> out = Silence(kBangAt + 0.4f + f.tail);
    Noise noise;
    float phase = 0.0f, hiss = 0.0f;
    const std::size_t rise = std::size_t(kBangAt * kRate);
    for (std::size_t i = 0; i < rise; ++i) {
        const float u = float(i) / float(rise);
        phase += kTwoPi * (800.0f + 2000.0f * u * u) / kRate;
        hiss += 0.3f * (noise.Next() - hiss);
        // Fades the whistle out over the last 4 % of the rise, 10 ms, so it does not stop with a
        // click at the burst.
        const float fade = std::min(1.0f, (1.0f - u) * 25.0f);
        out[i] = (0.05f + 0.12f * u) * fade * (std::sin(phase) + 0.3f * hiss);
    }
    // A second report follows 0.13 s after the first. The seed uses b + 1 because zero would leave
    // the noise state unchanged.
    for (int b = 0; b < f.bangs; ++b) Bang(out, kBangAt + 0.13f * float(b), f, 0x9E3779B9u * std::uint32_t(b + 1));
    // The sparks: short clicks, thicker at first, each a little quieter.
    for (int c = 0; c < f.crackles; ++c) {
        const float u = (noise.Next() + 1.0f) * 0.5f;
        // Squaring u crowds the sparks towards the start: the half with u below 0.5 falls in the
        // first quarter of the tail.
        const float at = kBangAt + 0.25f + f.tail * u * u;
        // The random part spans 0.4 to 1 and the last factor falls from 1 to 0.4, so later sparks
        // are quieter on the whole, though not one by one. The draws share one generator, so
        // changing their order changes the whole tail.
        const float level = 0.35f * (0.4f + 0.6f * (noise.Next() + 1.0f) * 0.5f) * (1.0f - 0.6f * u);
        const std::size_t from = std::size_t(at * kRate), length = std::size_t(0.004f * kRate);
        for (std::size_t i = 0; i < length && from + i < out.size(); ++i)
            out[from + i] += level * std::exp(-float(i) / float(length) * 4.0f) * noise.Next();
    }
    return out;
}

std::vector<float> FireworkBang() { return Firework({90.0f, 1, 0.5f, 40, 0.7f}); }
std::vector<float> FireworkCrackle() { return Firework({120.0f, 1, 0.35f, 140, 1.3f}); }
std::vector<float> FireworkDouble() { return Firework({100.0f, 2, 0.4f, 60, 0.9f}); }
std::vector<float> FireworkBoom() { return Firework({60.0f, 1, 0.9f, 30, 1.0f}); }

// A fruit cut through: a quick swish of the blade, then the wet squish of the juice.
std::vector<float> Slice(float swishFrom, float squishPitch) {
    std::vector<float> out = Silence(0.32f);
    Noise noise;
    float low = 0.0f, high = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kRate;
        const float n = noise.Next();
        // Swish: noise through a rising high-pass, 0 to 0.12 s.
        const float cutoff = swishFrom + 5000.0f * std::min(1.0f, t / 0.12f);
        const float k = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
        low += k * (n - low);
        // Noise minus its low-passed copy leaves the high part. The half-sine window is zero at
        // both ends of the 0.12 s, and the squish starts at its peak.
        const float swish = t < 0.12f ? std::sin(3.14159f * t / 0.12f) * (n - low) : 0.0f;
        // Squish: dark noise and a falling tone from 0.06 s.
        const float s = t - 0.06f;
        float squish = 0.0f;
        if (s > 0.0f) {
            // Despite its name, this holds smoothed, dark noise. It and the phase stay at zero
            // until the squish begins.
            high += 0.08f * (n - high);
            // The tone falls to half its pitch in 0.2 s: 320 Hz becomes 160 Hz.
            phase += kTwoPi * squishPitch * (1.0f - 0.5f * std::min(1.0f, s / 0.2f)) / kRate;
            squish = std::min(1.0f, s / 0.01f) * std::exp(-s * 16.0f) * (2.5f * high + 0.5f * std::sin(phase));
        }
        out[i] = 0.8f * swish + squish;
    }
    return out;
}

std::vector<float> SliceHigh() { return Slice(1200.0f, 320.0f); }
std::vector<float> SliceLow() { return Slice(800.0f, 240.0f); }

using Maker = std::vector<float> (*)();

// Built on the first call and constant afterwards; the language makes that first call safe to run
// from several threads. A new effect needs an entry here to be found by name.
const std::map<std::string, Maker>& Table() {
    static const std::map<std::string, Maker> table = {
        {"ring", Ring},
        {"message", Message},
        {"click", Click},
        {"success", Success},
        {"fail", Fail},
        {"pop", Pop},
        {"whoosh", Whoosh},
        {"chirp", Chirp},
        {"twinkle", Twinkle},
        {"right", Right},
        {"wrong", Wrong},
        {"firework_bang", FireworkBang},
        {"firework_crackle", FireworkCrackle},
        {"firework_double", FireworkDouble},
        {"firework_boom", FireworkBoom},
        {"slice_high", SliceHigh},
        {"slice_low", SliceLow},
    };
    return table;
}

}  // namespace

bool EffectSynth::Knows(const std::string& name) { return Table().count(name) > 0 || AnimalCalls::Knows(name); }

std::vector<std::string> EffectSynth::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    for (const std::string& call : AnimalCalls::Names()) names.push_back(call);
    return names;
}

AudioClip EffectSynth::Make(const std::string& name) {
    AudioClip clip;
    clip.sampleRate = kRate;
    auto it = Table().find(name);
    // The table is asked first, so its effect wins if both sets hold the same name.
    if (it != Table().end())
        clip.samples = it->second();
    else
        clip.samples = AnimalCalls::Make(name);
    return clip;
}

}  // namespace kp::bake
