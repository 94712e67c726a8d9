// The ISO 8601 time reader (the runner's clock lines, stored times): any text reads as a time or
// as nothing; a time read writes as a UTC text that reads back to the same instant.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/WallClock.h"
#include "fuzz/FuzzCheck.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int offset = 0;
    const auto when = kp::WallClock::ParseIso8601(text, &offset);
    if (!when) return 0;
    KP_FUZZ_CHECK(offset > -24 * 3600 && offset < 24 * 3600);
    const std::string utc = kp::WallClock::FormatIso8601Utc(*when);
    int utcOffset = 1;
    const auto again = kp::WallClock::ParseIso8601(utc, &utcOffset);
    KP_FUZZ_CHECK(again && utcOffset == 0);
    KP_FUZZ_CHECK(std::chrono::floor<std::chrono::seconds>(*again) == std::chrono::floor<std::chrono::seconds>(*when));
    return 0;
}
