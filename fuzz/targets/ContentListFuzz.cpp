// The content lists (word lists, puzzle pictures and pieces): any text gives entries read field by
// field over the defaults, each of which writes back as a whole record, and a list that is there
// keeps one entry per place.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/AllFields.h"
#include "fuzz/RecordFuzz.h"
#include "kit/ContentList.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    for (const char* list : {"words", "pictures", "pieces"}) {
        const auto items = kp::kit::ContentList::Parse<kp::fuzz::AllFields>(text, list, "fuzz.json");
        const bool present = doc.is_object() && doc.contains(list) && doc[list].is_array();
        KP_FUZZ_CHECK(items.size() == (present ? doc[list].size() : 0));
        for (const kp::fuzz::AllFields& item : items) kp::fuzz::CheckRecordRoundTrip(item);
    }
    return 0;
}
