/*
 * Implements the seeded generator and the static facade that forwards to the current world's
 * instance, or to a shared fallback when there is none. Each draw advances the state, so adding,
 * dropping or reordering draws changes all later results for a seed.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace kp {
namespace {
// Advances x as well as returning a mixed value, so repeated calls yield a sequence and
// neighbouring seeds give unrelated states.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

RandomGenerator& Fallback() {
    static RandomGenerator g(0);
    return g;
}
RandomGenerator& Current() {
    World* w = World::Current();
    return w ? w->random() : Fallback();
}
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // The four words come from different counter values and can't all be zero, a state the
    // generator would never leave.
    for (auto& s : s_) s = SplitMix(x);
}

std::uint64_t RandomGenerator::NextU64() {
    // xoshiro256**
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomGenerator::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened before subtracting, since the distance between two ints can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // For a span of 10, UINT64_MAX % 10 is 5, so the top few values are redrawn and each remainder
    // stays equally likely.
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    const std::uint32_t bits = static_cast<std::uint32_t>(NextU64() >> 40);
    // Both numbers fit a float's 24-bit precision exactly, so the highest draw divides to exactly
    // 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float lo, float hi) {
    const float v = Value();
    const float r = lo + (hi - lo) * v;
    // Guard the rounding at the top end so the result never leaves the bounds.
    const float mn = lo < hi ? lo : hi, mx = lo < hi ? hi : lo;
    return r < mn ? mn : (r > mx ? mx : r);
}

int Random::Range(int lo, int hi) { return Current().Range(lo, hi); }
float Random::Range(float lo, float hi) { return Current().Range(lo, hi); }
float Random::Value() { return Current().Value(); }

}  // namespace kp
