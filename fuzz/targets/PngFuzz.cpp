// PNG decoding (drawings read back from the data folder, downloaded pictures): any bytes give
// no picture or one within the size limit whose pixels fill it exactly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/PngDecoder.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = kp::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!picture) return 0;
    KP_FUZZ_CHECK(picture->width > 0 && picture->width <= kp::kMaxPictureSide);
    KP_FUZZ_CHECK(picture->height > 0 && picture->height <= kp::kMaxPictureSide);
    KP_FUZZ_CHECK(picture->rgba.size() == std::size_t(picture->width) * std::size_t(picture->height) * 4);
    return 0;
}
