// The unicorn wardrobe's record: read list by list over the scene's start values, it keeps
// every list at least as long and every item the scene starts unlocked stays unlocked.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/RecordFuzz.h"
#include "unicorn/data_unicorn.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kp::data_unicorn defaults;
    for (int c = 0; c < kp::data_unicorn::kCategories; ++c) *defaults.List(c) = {true, true, true, false, false, false};
    const kp::data_unicorn read = kp::data_unicorn::ReadOver(text, defaults);
    for (int c = 0; c < kp::data_unicorn::kCategories; ++c) {
        const auto& list = *read.List(c);
        KP_FUZZ_CHECK(list.size() >= 6);
        KP_FUZZ_CHECK(list[0] && list[1] && list[2]);
    }
    kp::fuzz::CheckRecordRoundTrip(read);
    kp::fuzz::FuzzRecord<kp::data_unicorn>(data, size);
    return 0;
}
