// The UTF-8 repair every outside text goes through: its output is valid, valid text comes back
// unchanged, and a prefix never cuts a character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Utf8.h"
#include "fuzz/FuzzCheck.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string repaired = kp::Utf8::Repaired(text);
    KP_FUZZ_CHECK(kp::Utf8::IsValid(repaired));
    KP_FUZZ_CHECK(kp::Utf8::IsValid(text) == (repaired == text));
    const std::size_t limit = size == 0 ? 0 : data[0] % (size + 1);
    const std::string_view prefix = kp::Utf8::Prefix(repaired, limit);
    KP_FUZZ_CHECK(prefix.size() <= limit && kp::Utf8::IsValid(prefix));
    return 0;
}
