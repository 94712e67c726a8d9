// A painted picture tells its drawer which rows changed since it last looked, clipped to the
// picture, and never takes more than its largest size.
#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"

namespace kp {
namespace {

TEST(PixelImage, ChangesGatherUntilTheDrawerTakesThem) {
    PixelImage image(10, 8, Argb(1, 2, 3));
    EXPECT_EQ(image.TakeChanged(), (PixelRect{0, 0, 10, 8})) << "a new picture is changed whole";
    EXPECT_TRUE(image.TakeChanged().Empty());
    const auto before = image.version();
    image.MarkChanged({2, 1, 4, 3});
    image.MarkChanged({8, 6, 20, 20});    // clipped
    image.MarkChanged({-5, -5, -1, -1});  // outside: no change at all
    EXPECT_EQ(image.version(), before + 2);
    EXPECT_EQ(image.TakeChanged(), (PixelRect{2, 1, 10, 8}));
    EXPECT_EQ(image.At(3, 3), Argb(1, 2, 3));
    EXPECT_EQ(image.At(10, 0), 0u);
    EXPECT_EQ(RedOf(Argb(9, 8, 7, 6)), 9);
    EXPECT_EQ(AlphaOf(Argb(9, 8, 7, 6)), 6);
}

TEST(PixelImage, SidesStayWithinTheLargestPicture) {
    PixelImage huge(1 << 30, -4);
    EXPECT_EQ(huge.width(), PixelImage::kMaxSide);
    EXPECT_EQ(huge.height(), 0);
    PixelImage a(3, 3), b(4, 3);
    EXPECT_FALSE(a.CopyFrom(b));
    EXPECT_NE(a.id(), b.id());
}

}  // namespace
}  // namespace kp
