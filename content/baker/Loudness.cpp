/*
 * Measures loudness and brings clips to a target level. Integrated filters the samples, splits
 * them into overlapping blocks and averages only those that pass two gates. Level repeats that
 * measurement, applying gain and soft limiting until the result is close enough. TrimEnd relies on
 * TrailingSilence, which uses the plain samples and no weighting.
 */
#include "content/baker/Loudness.h"

#include <algorithm>
#include <cmath>

namespace kp::bake {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A second-order filter with its coefficients already divided by a0. z1 and z2 carry the past from
// sample to sample, so one instance serves one signal, fed in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages of BS.1770 (a high shelf near 1.7 kHz, a high pass near 38 Hz),
// made for any sample rate.
std::vector<double> KWeighted(const std::vector<float>& in, int rate) {
    // The tangent corrects for the way the digital filter bends frequencies, so the corner stays
    // in place at any rate.
    double k = std::tan(kPi * 1681.974450955533 / rate);
    const double q1 = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q1 + k * k;
    Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q1 + k * k) / a0};
    k = std::tan(kPi * 38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1.0 + k / q2 + k * k;
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    std::vector<double> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = highPass.Run(shelf.Run(in[i]));
    return out;
}

// A mean square of zero has no logarithm, so it is reported as kSilent.
double ToLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : Loudness::kSilent; }

double Peak(const std::vector<float>& s) {
    double peak = 0;
    for (float v : s) peak = std::max(peak, double(std::fabs(v)));
    return peak;
}

// Above `knee` of the ceiling a sample bends smoothly toward the ceiling, never past it.
void SoftLimit(std::vector<float>& s, double ceiling) {
    const double knee = 0.6 * ceiling, room = ceiling - knee;
    for (float& v : s) {
        const double a = std::fabs(v);
        if (a <= knee) continue;
        // At the knee the curve continues with slope 1, so there is no corner. With a ceiling of
        // 1, a sample of 1 becomes about 0.905 and one of 2 about 0.999; copysign restores the
        // sign.
        v = float(std::copysign(knee + room * std::tanh((a - knee) / room), double(v)));
    }
}

}  // namespace

double Loudness::Integrated(const std::vector<float>& samples, int rate) {
    if (samples.empty() || rate <= 0) return kSilent;
    const std::vector<double> k = KWeighted(samples, rate);
    // At 44100 Hz a block has 17640 samples and the next starts 4410 later.
    const std::size_t block = std::size_t(rate) * 4 / 10, step = std::size_t(rate) / 10;
    std::vector<double> blocks;  // mean squares of 400 ms blocks, 75 % overlapping
    // A clip no longer than one block is measured as a whole. In longer ones, a rest at the end
    // that fills no block is left out.
    if (k.size() <= block) {
        double sum = 0;
        for (double v : k) sum += v * v;
        blocks.push_back(sum / double(k.size()));
    } else {
        for (std::size_t start = 0; start + block <= k.size(); start += step) {
            double sum = 0;
            for (std::size_t i = start; i < start + block; ++i) sum += k[i] * k[i];
            blocks.push_back(sum / double(block));
        }
    }
    // Averages the mean squares, not the decibel values, of the blocks louder than the gate; 0
    // means that none passed.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (ToLufs(b) > gate) sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) return kSilent;
    // The second gate lies 10 below the first result, so pauses do not pull the loudness down.
    // With half the blocks at -20 and half at -50 the first mean is about -23, the gate -33 and
    // the result -20.
    return ToLufs(gatedMean(ToLufs(absolute) - 10.0));
}

double Loudness::TrailingSilence(const std::vector<float>& samples, int rate) {
    if (samples.empty() || rate <= 0) return 0;
    const std::size_t window = std::max<std::size_t>(1, std::size_t(rate) / 100);
    // Divided by 10 rather than 20 because it is compared with a power, not an amplitude.
    const double floor = std::pow(10.0, kSilenceDb / 10.0);  // as a mean square
    // Walks back from the end in 10 ms windows and stops at the first one above the floor. That
    // whole window counts as sound; the one at the start of the clip may be shorter.
    for (std::size_t end = samples.size(); end > 0;) {
        const std::size_t start = end > window ? end - window : 0;
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += double(samples[i]) * samples[i];
        if (sum / double(end - start) > floor) return double(samples.size() - end) / rate;
        end = start;
    }
    return double(samples.size()) / rate;
}

void Loudness::TrimEnd(std::vector<float>& samples, int rate, double keepSeconds) {
    const double silent = TrailingSilence(samples, rate);
    // With 0.5 s of silence and 0.1 s to keep, 0.4 s is cut; a clip with less silence than that is
    // left alone.
    const double cut = silent - keepSeconds;
    if (cut <= 0) return;
    samples.resize(samples.size() - std::min(samples.size(), std::size_t(cut * rate)));
}

void Loudness::Level(std::vector<float>& samples, int rate, double targetLufs) {
    const double ceiling = std::pow(10.0, kCeilingDb / 20.0);
    // Limiting lowers the loudness a little: a few rounds settle on the target.
    for (int round = 0; round < 6; ++round) {
        const double now = Integrated(samples, rate);
        // No gain can bring silence to a target, so the clip stays as it is.
        if (now <= kSilent) return;
        const double gainDb = targetLufs - now;
        if (std::fabs(gainDb) < 0.05 && Peak(samples) <= ceiling) return;
        // Decibels of amplitude: from -22 to a target of -16 is 6 dB, a factor of about 2.
        const float gain = float(std::pow(10.0, gainDb / 20.0));
        for (float& v : samples) v *= gain;
        // Comes after the gain in each round, so even when six rounds do not reach the target, the
        // peak is held at the ceiling.
        if (Peak(samples) > ceiling) SoftLimit(samples, ceiling);
    }
}

double Loudness::Target(SoundDef::Kind kind) {
    switch (kind) {
        case SoundDef::Kind::Speech: return -16.0;
        case SoundDef::Kind::Note: return -17.0;
        case SoundDef::Kind::Melody: return -17.0;
        case SoundDef::Kind::Effect: return -16.0;
    }
    // Reached only by a value outside the cases above, which gets the level of speech.
    return -16.0;
}

}  // namespace kp::bake
