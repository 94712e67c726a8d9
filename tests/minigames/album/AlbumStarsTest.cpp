// The stars kept per traced picture: the best count stays, a stored record that is damaged or
// out of range reads as no stars rather than as a count the album cannot show.
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "minigames/album/Album_stars.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

class AlbumStarsTest : public test::WorldTest {};

TEST_F(AlbumStarsTest, TheBestCountIsKeptAndStored) {
    Album_stars record = Album_stars::Load();
    EXPECT_EQ(record.Of(0), 0);
    EXPECT_TRUE(record.Earn(2, 2));
    EXPECT_FALSE(record.Earn(2, 1)) << "a worse tracing keeps the better stars";
    EXPECT_TRUE(record.Earn(2, 9)) << "clamped to three";
    EXPECT_FALSE(record.Earn(-1, 3));
    EXPECT_FALSE(record.Earn(5000, 3));
    record.Store();
    const Album_stars back = Album_stars::Load();
    EXPECT_EQ(back.stars, (std::vector<int>{0, 0, 3}));
}

TEST_F(AlbumStarsTest, StoredValuesThatAreNoStarCountReadAsNone) {
    struct Case {
        const char* stored;
        int picture, stars;
    };
    const Case cases[] = {
        {R"({"stars":[3,-4,7]})", 0, 3},
        {R"({"stars":[3,-4,7]})", 1, 0},
        {R"({"stars":[3,-4,7]})", 2, 0},
        {R"({"stars":[1]})", 40, 0},
        {"not json", 0, 0},
        {R"({"stars":"three"})", 0, 0},
    };
    for (const Case& c : cases) {
        Prefs::SetString(Album_stars::kKey, c.stored);
        EXPECT_EQ(Album_stars::Load().Of(c.picture), c.stars) << c.stored << " picture " << c.picture;
    }
}

}  // namespace
}  // namespace kp
