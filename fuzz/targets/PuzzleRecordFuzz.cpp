// The picture puzzle's record: read over the scene's start values, both arrays stay at least as
// long as their start.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/RecordFuzz.h"
#include "minigames/puzzle/Picture_data.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kp::Picture_data read;
    read.is_unlock = {true, true, false, false, false, false};
    read.is_color = {false, false, false, false, false, false};
    kp::JsonRecord::Read(text, read);
    KP_FUZZ_CHECK(read.is_unlock.size() >= 6 && read.is_color.size() >= 6);
    kp::Picture_data::HasOwnShape(text);
    kp::fuzz::CheckRecordRoundTrip(read);
    kp::fuzz::FuzzRecord<kp::Picture_data>(data, size);
    return 0;
}
