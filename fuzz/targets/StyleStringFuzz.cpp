// Style strings: the first byte says how many categories (1 to 17), the next ones their list
// sizes, the rest is the text. Every value indexes its list, and writing the values gives a
// text that reads whole to the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/storage/StyleString.h"
#include "fuzz/FuzzCheck.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t categories = 1 + data[0] % 17;
    if (size < 1 + categories) return 0;
    std::vector<int> sizes(data + 1, data + 1 + categories);
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + categories), size - 1 - categories);
    const kp::StyleString::Reading reading = kp::StyleString::Read(text, sizes);
    KP_FUZZ_CHECK(reading.values.size() == sizes.size());
    KP_FUZZ_CHECK(reading.problems.size() <= sizes.size());
    bool everyListHasItems = true;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        KP_FUZZ_CHECK(reading.values[i] >= 0);
        KP_FUZZ_CHECK(reading.values[i] < sizes[i] || reading.values[i] == 0);
        everyListHasItems = everyListHasItems && sizes[i] > 0;
    }
    const kp::StyleString::Reading again = kp::StyleString::Read(kp::StyleString::Write(reading.values), sizes);
    KP_FUZZ_CHECK(again.values == reading.values);
    KP_FUZZ_CHECK(!everyListHasItems || again.Whole());
    return 0;
}
