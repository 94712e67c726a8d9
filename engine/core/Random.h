// core: the one seeded random generator. Integers from a lower bound up to, not including, the
// upper; reals between two bounds, both included. Same seed, same run.
#pragma once
#include <cstdint>

namespace kp {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    // [lo, hi); returns lo when hi <= lo.
    int Range(int lo, int hi);
    // [lo, hi], both included; order of the bounds does not matter.
    float Range(float lo, float hi);
    // [0, 1], both included.
    float Value();

private:
    std::uint64_t s_[4]{};
};

// Game-facing facade over the current world's generator.
class Random {
public:
    static int Range(int lo, int hi);
    static float Range(float lo, float hi);
    static float Range(double lo, double hi) { return Range(static_cast<float>(lo), static_cast<float>(hi)); }
    static float Value();
};

}  // namespace kp
