#include "engine/services/NumberConversion.h"

#include <cmath>
#include <limits>

namespace kp {

std::int32_t ToInt32TowardZero(double value) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(value)) return 0;
    double truncated = std::trunc(value);
    // Both ends are exact doubles, so the comparisons decide before any cast could overflow.
    if (truncated >= static_cast<double>(Limits::max())) return Limits::max();
    if (truncated <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<std::int32_t>(truncated);
}

}  // namespace kp
