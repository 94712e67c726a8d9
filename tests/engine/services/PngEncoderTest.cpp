// PNG bytes made from a picture read back to the same pixels, alpha included; pictures that
// cannot be a PNG are refused.
#include <gtest/gtest.h>

#include "engine/services/PngDecoder.h"
#include "engine/services/PngEncoder.h"

namespace kp {
namespace {

TEST(PngEncoder, BytesReadBackToTheSamePixels) {
    Picture p;
    p.width = 7;
    p.height = 3;
    for (int i = 0; i < p.width * p.height; ++i)
        p.rgba.insert(p.rgba.end(),
                      {std::uint8_t(i * 11), std::uint8_t(255 - i), std::uint8_t(i * 3), std::uint8_t(i * 12)});
    const std::optional<std::string> bytes = EncodePng(p);
    ASSERT_TRUE(bytes);
    const std::optional<Picture> back = DecodePng(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->rgba, p.rgba);
}

TEST(PngEncoder, RefusesWhatCannotBeAPng) {
    Picture empty;
    EXPECT_FALSE(EncodePng(empty));
    Picture shortOfBytes{4, 4, std::vector<std::uint8_t>(10)};
    EXPECT_FALSE(EncodePng(shortOfBytes));
    Picture huge{kMaxPictureSide + 1, 1, std::vector<std::uint8_t>(std::size_t(kMaxPictureSide + 1) * 4)};
    EXPECT_FALSE(EncodePng(huge));
}

}  // namespace
}  // namespace kp
