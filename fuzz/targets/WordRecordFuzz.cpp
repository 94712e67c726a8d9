// The English topics' record: read over the scene's start values, every array stays at least as
// long as its start.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/RecordFuzz.h"
#include "minigames/english/Data_EL.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kp::Data_EL defaults;
    for (auto* list : {&defaults.is_unlock, &defaults.is_fruitdone, &defaults.is_fitmentdone, &defaults.is_animalsdone,
                       &defaults.is_fooddone, &defaults.is_personaldone})
        *list = {true, false, false, false, false};
    const kp::Data_EL read = kp::Data_EL::Read(text, defaults);
    for (const auto* list : {&read.is_unlock, &read.is_fruitdone, &read.is_fitmentdone, &read.is_animalsdone,
                             &read.is_fooddone, &read.is_personaldone})
        KP_FUZZ_CHECK(list->size() >= 5);
    kp::Data_EL::IsOwnShape(text);
    kp::fuzz::CheckRecordRoundTrip(read);
    kp::fuzz::FuzzRecord<kp::Data_EL>(data, size);
    return 0;
}
