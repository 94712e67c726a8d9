// playroom: arithmetic on stored integers, which old or edited data may hold at any value.
#pragma once
#include <cstdint>
#include <limits>

namespace kp::playroom {

// a + b, held at the ends of the 32-bit range instead of overflowing.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace kp::playroom
