// The remote configuration's body, as a server (or a file) may send it: read without throwing,
// numbers only, and a bounded number of log lines whatever the body holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Utf8.h"
#include "engine/services/RemoteConfigDocument.h"
#include "fuzz/FuzzCheck.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = kp::RemoteConfigDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    KP_FUZZ_CHECK(document.notes.size() <= 6);
    for (const auto& note : document.notes) KP_FUZZ_CHECK(kp::Utf8::IsValid(note));
    if (document.values) {
        for (const auto& [key, value] : *document.values) {
            KP_FUZZ_CHECK(std::isfinite(value));
            KP_FUZZ_CHECK(kp::Utf8::IsValid(key));
        }
    }
    return 0;
}
