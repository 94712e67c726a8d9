/*
 * Checks the conversion from double to a 32-bit integer on a table of ordinary, boundary and
 * non-finite inputs.
 */
#include "engine/services/NumberConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kp {
namespace {

TEST(ToInt32TowardZero, TruncatesAndClamps) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        std::int32_t out;
    };
    // Fractions are cut, not rounded, so -1.7 gives -1. 2147483646.5 must give one less than the
    // maximum, which shows that clamping does not start early. NaN gives 0.
    const Case cases[] = {
        {0.0, 0},
        {0.9, 0},
        {1.0, 1},
        {1.7, 1},
        {-0.9, 0},
        {-1.7, -1},
        {2147483647.9, kMax},
        {-2147483648.9, kMin},
        {2147483646.5, kMax - 1},
        {3e10, kMax},
        {-3e10, kMin},
        {std::nan(""), 0},
        {kInf, kMax},
        {-kInf, kMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt32TowardZero(c.in), c.out) << "input " << c.in;
    }
}

}  // namespace
}  // namespace kp
