// services: converting remote numbers to the integers the game keeps.
#pragma once
#include <cstdint>

namespace kp {

// Truncates toward zero; NaN reads 0 and values beyond the 32-bit range clamp to its ends.
std::int32_t ToInt32TowardZero(double value);

}  // namespace kp
