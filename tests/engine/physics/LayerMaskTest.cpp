/*
 * Checks the mapping between layer names, layer numbers and bit masks, including unknown names and
 * numbers outside 0..31. Names are set through static calls but live with the current world, so a
 * new world starts with only the built-in ones.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "tests/support/TestWorld.h"

namespace kp::test {
namespace {

using LayerMaskTest = WorldTest;

TEST_F(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Mouth"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    LayerMask::SetLayerName(8, "Mouth");
    EXPECT_EQ(LayerMask::NameToLayer("Mouth"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Mouth");
    EXPECT_EQ(LayerMask::GetMask({"Mouth"}), 256);
    // Layer 0 gives 1 and layer 5 gives 32; an unknown name adds no bit and is logged.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "nope"}), 1 | 32);
    EXPECT_TRUE(log.Contains("no layer named \"nope\""));
    LayerMask::SetLayerName(31, "Top");
    // Layer 31 is the sign bit, so the int mask is negative.
    EXPECT_EQ(LayerMask::GetMask({"Top"}), static_cast<int>(0x80000000u));
}

TEST_F(LayerMaskTest, OutOfRangeLayersAreRefused) {
    LayerMask::SetLayerName(32, "x");
    LayerMask::SetLayerName(-1, "y");
    EXPECT_TRUE(log.Contains("outside 0..31"));
    EXPECT_EQ(LayerMask::NameToLayer("x"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    struct Case {
        int mask, layer;
        bool in;
    };
    // Mask -1 has all 32 bits set, yet 32 and -1 must give false: shifting an int by either is
    // undefined.
    for (Case c :
         {Case{-1, 31, true}, Case{-1, 32, false}, Case{-1, -1, false}, Case{256, 8, true}, Case{256, 9, false}})
        EXPECT_EQ(LayerMask::Contains(c.mask, c.layer), c.in) << c.mask << " " << c.layer;
}

TEST_F(LayerMaskTest, NamesBelongToOneRun) {
    LayerMask::SetLayerName(8, "Mouth");
    // The old run ends before the next is built; assigning directly would construct the new world
    // while the old one still existed.
    world.reset();
    world = std::make_unique<World>(2);
    EXPECT_EQ(LayerMask::NameToLayer("Mouth"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
}

}  // namespace
}  // namespace kp::test
