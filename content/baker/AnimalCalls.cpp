/*
 * Synthesises short animal calls sample by sample. A name is looked up to get a function that
 * builds a list of stretches, and one renderer turns that list into mono floats. Within a stretch
 * a gliding pitch drives an oscillator, noise is blended in, two resonances colour the result
 * unless the source is pure, and an envelope and a wobble set the loudness. Only the lookup table
 * outlives a request, so a name gives the same samples every time.
 */
#include "content/baker/AnimalCalls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace kp::bake {
namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

enum class Source { Buzz, Pure, Pulse };

// One sounded stretch of a call. Pitch and the two resonances glide from their first value
// through the middle one to the last over the stretch.
struct Segment {
    // The calls below fill these fields by position, so moving one or inserting one in the middle
    // shifts the values after it.
    double at, length;                // seconds
    double f0[3];                     // pitch, Hz
    double formant1[2], formant2[2];  // first and second resonance, Hz, start and end
    Source source = Source::Buzz;
    double noise = 0.0;    // breath or rasp mixed into the source, 0..1
    double tremolo = 0.0;  // depth of the bleat's wobble, 0..1
    double tremoloHz = 0.0;
    double attack = 0.02, release = 0.08;  // seconds
    double level = 1.0;
};

// A band pass that glides: its coefficients follow the frequency sample by sample.
struct Resonance {
    // The last two inputs and outputs, carried from sample to sample; each stretch starts with
    // zeroed ones, so no ringing leaks in from the stretch before.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x, double freq, double q) {
        // The clamp holds the frequency between 40 and 19845 Hz, clear of zero and of half the
        // sample rate.
        const double w = kTwoPi * std::clamp(freq, 40.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
        const double y = (alpha * x - alpha * x2 + 2.0 * std::cos(w) * y1 - (1.0 - alpha) * y2) / a0;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// For {105, 135, 95}, u = 0.25 gives 120 and u = 0.75 gives 115; both halves meet at 135, so the
// pitch never jumps.
double Glide(const double (&v)[3], double u) {
    return u < 0.5 ? v[0] + (v[1] - v[0]) * (u * 2.0) : v[1] + (v[2] - v[1]) * (u * 2.0 - 1.0);
}

std::vector<float> Render(const std::vector<Segment>& call) {
    double end = 0;
    for (const Segment& s : call) end = std::max(end, s.at + s.length);
    // Sized to the latest end of any stretch, not the last listed, and zeroed so that gaps stay
    // silent.
    std::vector<float> out(std::size_t(end * kRate) + 1, 0.0f);
    std::uint32_t seed = 0x9E3779B9u;  // fixed: the same bake every time
    for (const Segment& s : call) {
        Resonance r1, r2;
        double phase = 0;
        const std::size_t start = std::size_t(s.at * kRate), count = std::size_t(s.length * kRate);
        for (std::size_t i = 0; i < count && start + i < out.size(); ++i) {
            const double t = double(i) / kRate, u = t / s.length;
            // Phase is summed step by step because the pitch changes: multiplying time by the
            // current pitch would bend the wave wrongly during a glide.
            phase += Glide(s.f0, u) / kRate;
            phase -= std::floor(phase);
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits of the seed, scaled to run from -1 to just under 1.
            const double noise = double(seed >> 8) / double(1u << 23) - 1.0;
            // The pulse is high for 15% of a cycle and -0.18 for the rest, which nearly cancels
            // (0.15 - 0.153), leaving little constant offset.
            double src = s.source == Source::Pure    ? std::sin(kTwoPi * phase)
                         : s.source == Source::Pulse ? (phase < 0.15 ? 1.0 : -0.18)
                                                     : 2.0 * phase - 1.0;
            src = src * (1.0 - s.noise) + noise * s.noise;
            const double f1 = s.formant1[0] + (s.formant1[1] - s.formant1[0]) * u;
            const double f2 = s.formant2[0] + (s.formant2[1] - s.formant2[0]) * u;
            double v =
                s.source == Source::Pure ? src : 0.7 * r1.Run(src, f1, 6.0) + 0.45 * r2.Run(src, f2, 8.0) + 0.05 * src;
            // The lower ramp wins: the moo rises for 0.25 s, holds, and falls from 0.95 s to 1.3
            // s. Attack and release are divisors, so neither may be zero.
            const double env = std::min({1.0, t / s.attack, (s.length - t) / s.release});
            // Swings between 1 - tremolo and 1: the bleat's 0.8 moves the loudness between 0.2 and
            // 1, 22 times a second.
            const double wobble = 1.0 - s.tremolo * 0.5 * (1.0 + std::sin(kTwoPi * s.tremoloHz * t));
            out[start + i] += float(s.level * std::max(0.0, env) * wobble * v);
        }
    }
    return out;
}

using Call = std::vector<Segment>;

Call Moo() { return {{0.0, 1.3, {105, 135, 95}, {320, 650}, {800, 1000}, Source::Buzz, 0.04, 0, 0, 0.25, 0.35}}; }

Call Woof() {
    Call c;
    for (double at : {0.0, 0.32})
        c.push_back({at, 0.2, {420, 330, 220}, {700, 500}, {1300, 1000}, Source::Buzz, 0.35, 0, 0, 0.006, 0.09});
    return c;
}

Call Hoot() {
    // A pure source bypasses the resonances, so their zeros are unused.
    return {{0.0, 0.3, {410, 440, 400}, {0, 0}, {0, 0}, Source::Pure, 0.0, 0, 0, 0.06, 0.12, 0.8},
            {0.45, 0.55, {400, 430, 370}, {0, 0}, {0, 0}, Source::Pure, 0.0, 0, 0, 0.08, 0.25, 0.8}};
}

Call Bleat() {
    return {{0.0, 0.85, {380, 400, 330}, {600, 560}, {1800, 1700}, Source::Buzz, 0.06, 0.8, 22, 0.03, 0.2}};
}

Call Croak() {
    Call c;
    // At around 30 Hz the pulses are over 1300 samples apart, so they are heard as a rattle rather
    // than a tone.
    for (double at : {0.0, 0.42})
        c.push_back({at, 0.26, {32, 38, 28}, {450, 380}, {1300, 1100}, Source::Pulse, 0.05, 0, 0, 0.01, 0.06, 1.2});
    return c;
}

Call Crow() {
    return {{0.0, 0.18, {520, 620, 600}, {800, 850}, {1500, 1500}, Source::Buzz, 0.12, 0, 0, 0.01, 0.04},
            {0.2, 0.16, {650, 700, 640}, {850, 800}, {1600, 1500}, Source::Buzz, 0.12, 0, 0, 0.01, 0.04},
            {0.38, 0.2, {700, 820, 760}, {800, 700}, {1400, 1300}, Source::Buzz, 0.12, 0, 0, 0.01, 0.05},
            {0.6, 0.75, {780, 820, 560}, {600, 450}, {1100, 900}, Source::Buzz, 0.1, 0.15, 9, 0.02, 0.25}};
}

// "Me" (high, bright) gliding to "ow" (open, dark).
Call Meow() { return {{0.0, 0.8, {480, 720, 430}, {320, 750}, {2300, 1050}, Source::Buzz, 0.05, 0.05, 6, 0.05, 0.2}}; }

Call Quack() {
    Call c;
    for (double at : {0.0, 0.3})
        c.push_back({at, 0.2, {260, 240, 200}, {950, 800}, {1500, 1300}, Source::Pulse, 0.2, 0, 0, 0.008, 0.06});
    return c;
}

// Being a sorted map, it makes the list of names come out alphabetically.
const std::map<std::string, Call (*)()>& Table() {
    static const std::map<std::string, Call (*)()> table = {
        {"moo", Moo},     {"woof", Woof}, {"hoot", Hoot}, {"bleat", Bleat},
        {"croak", Croak}, {"crow", Crow}, {"meow", Meow}, {"quack", Quack},
    };
    return table;
}

}  // namespace

bool AnimalCalls::Knows(const std::string& name) { return Table().count(name) > 0; }

std::vector<std::string> AnimalCalls::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    return names;
}

std::vector<float> AnimalCalls::Make(const std::string& name) {
    const auto it = Table().find(name);
    // A known call has at least one sample, so an empty result can only mean an unknown name.
    return it == Table().end() ? std::vector<float>{} : Render(it->second());
}

}  // namespace kp::bake
