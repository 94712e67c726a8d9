// Drawings kept as PNG files: one reads back to the very pixels it was saved with; damaged,
// missing, foreign or wrong-sized files are skipped with a log line; a drawing that cannot be
// saved (a full disk) is kept in memory, listed first and saved once there is room.
#include <gtest/gtest.h>

#include "engine/storage/UserFiles.h"
#include "kit/paint/DrawingStore.h"
#include "tests/support/TestWorld.h"

namespace kp::paint {
namespace {

// Runs the store against files held in memory, so that tests leave nothing on disk and can set how
// much room there is.
class DrawingStoreTest : public test::WorldTest {
protected:
    DrawingStoreTest() { UserFiles::Install(&files_); }
    // UserFiles keeps a plain pointer to files_. This body runs before the member is destroyed, so
    // the pointer is cleared while it is still valid.
    ~DrawingStoreTest() override { UserFiles::Install(nullptr); }

    // Red follows x, green follows y and blue is the seed, so shifted, flipped or swapped pixels
    // show up. At 31x17 with seed 3 the largest values are 30 * 7 + 3 = 213 and 16 * 13 = 208, so
    // nothing wraps and no two pixels are alike.
    static PixelImage Picture(int w, int h, std::uint8_t seed) {
        PixelImage p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.row(y)[x] = Argb(std::uint8_t(x * 7 + seed), std::uint8_t(y * 13), seed, 255);
        return p;
    }
    MemoryFileStore files_;
};

TEST_F(DrawingStoreTest, ASavedDrawingReadsBackToTheSamePixels) {
    // Width and height differ, so mixing them up on the way to the file or back would fail.
    const PixelImage drawing = Picture(31, 17, 3);
    const std::string name = DrawingStore::NextName();
    // Numbering starts at 1 in an empty store; asking for a name does not depend on any file being
    // there.
    EXPECT_EQ(name, "drawings/drawing_0001.png");
    ASSERT_TRUE(DrawingStore::Save(drawing, name));
    const auto back = DrawingStore::Load(name, 31, 17);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::vector<std::uint32_t>(back->data(), back->data() + 31 * 17),
              std::vector<std::uint32_t>(drawing.data(), drawing.data() + 31 * 17));
    EXPECT_EQ(DrawingStore::NextName(), "drawings/drawing_0002.png");
}

TEST_F(DrawingStoreTest, FilesThatAreNotDrawingsOfThisCanvasAreSkipped) {
    ASSERT_TRUE(DrawingStore::Save(Picture(8, 4, 1), "drawings/drawing_0003.png"));
    ASSERT_TRUE(DrawingStore::Save(Picture(9, 4, 1), "drawings/drawing_0010.png"));  // another size
    ASSERT_TRUE(UserFiles::Write("drawings/drawing_0007.png", "not a png"));
    ASSERT_TRUE(UserFiles::Write("drawings/notes.txt", "x"));
    ASSERT_TRUE(UserFiles::Write("drawings/drawing_12.png.bak", "x"));
    // Listing goes by name alone, highest number first: the damaged 7 and the wrong-sized 10 are
    // in it, and only Load turns them away. Names that do not fit the whole pattern are left out.
    EXPECT_EQ(DrawingStore::Saved(), (std::vector<std::string>{"drawings/drawing_0010.png", "drawings/drawing_0007.png",
                                                               "drawings/drawing_0003.png"}));
    // One more than the highest number, not the first gap, so an existing file is never named
    // again.
    EXPECT_EQ(DrawingStore::NextName(), "drawings/drawing_0011.png");
    EXPECT_FALSE(DrawingStore::Load("drawings/drawing_0007.png", 8, 4));
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_FALSE(DrawingStore::Load("drawings/drawing_0010.png", 8, 4));
    EXPECT_TRUE(log.Contains("not a drawing of this canvas"));
    EXPECT_FALSE(DrawingStore::Load("drawings/drawing_0099.png", 8, 4));
    EXPECT_TRUE(log.Contains("missing"));
    EXPECT_TRUE(DrawingStore::Load("drawings/drawing_0003.png", 8, 4));
}

TEST_F(DrawingStoreTest, AnUnsavedDrawingWaitsInMemoryUntilThereIsRoom) {
    // A capacity of 1 is too little for a drawing; 0, set further down, means no limit.
    files_.capacity = 1;
    const PixelImage drawing = Picture(8, 4, 9);
    EXPECT_FALSE(DrawingStore::Save(drawing, "drawings/drawing_0001.png"));
    // The caller hands the picture over after a failed Save, under the name it was to have.
    DrawingStore::KeepUnsaved("drawings/drawing_0001.png", drawing);
    EXPECT_EQ(DrawingStore::NextName(), "drawings/drawing_0002.png") << "the unsaved one keeps its number";
    DrawingStore::RetryUnsaved();
    // A retry that fails must not drop the picture, as memory holds its only copy.
    ASSERT_TRUE(DrawingStore::FindUnsaved("drawings/drawing_0001.png")) << "still no room";
    files_.capacity = 0;
    DrawingStore::RetryUnsaved();
    // Once written it leaves memory, and from then on the file is the one to read.
    EXPECT_FALSE(DrawingStore::FindUnsaved("drawings/drawing_0001.png"));
    EXPECT_TRUE(DrawingStore::Load("drawings/drawing_0001.png", 8, 4));
}

TEST_F(DrawingStoreTest, ADrawingSavedLaterIsInMemoryAtOnceAndWrittenAfterItsPumps) {
    const PixelImage drawing = Picture(12, 6, 5);
    // The round with room has to come first: it expects Saved() to hold just its own name, and the
    // failed drawing of the other round stays in the store.
    for (const bool room : {true, false}) {
        files_.capacity = room ? 0 : 1;
        const std::string name = room ? "drawings/drawing_0001.png" : "drawings/drawing_0002.png";
        DrawingStore::SaveLater(drawing, name, 4, 2);
        ASSERT_TRUE(DrawingStore::FindUnsaved(name)) << "kept before it is written";
        EXPECT_TRUE(DrawingStore::Saving(name));
        // Starts at 1, so it pumps one time fewer than kPumpsBeforeWriting; the Pump after the
        // loop is the one that writes.
        for (int i = 1; i < DrawingStore::kPumpsBeforeWriting; ++i) {
            const DrawingStore::Written early = DrawingStore::Pump();
            EXPECT_EQ(early.saved + early.failed, 0) << "the write waits its pumps, however fast the worker";
        }
        const DrawingStore::Written written = DrawingStore::Pump();
        EXPECT_EQ(written.saved, room ? 1 : 0);
        EXPECT_EQ(written.failed, room ? 0 : 1);
        EXPECT_FALSE(DrawingStore::Saving(name));
        EXPECT_EQ(DrawingStore::FindUnsaved(name) != nullptr, !room) << "a failed save stays in memory";
        if (room) {
            EXPECT_EQ(DrawingStore::Saved(), std::vector<std::string>{name});
            const auto back = DrawingStore::Load(name, 12, 6);
            ASSERT_TRUE(back);
            EXPECT_EQ(std::vector<std::uint32_t>(back->data(), back->data() + 12 * 6),
                      std::vector<std::uint32_t>(drawing.data(), drawing.data() + 12 * 6));
        }
    }
    // Going away finishes what is still being made.
    files_.capacity = 0;
    DrawingStore::SaveLater(drawing, "drawings/drawing_0003.png");
    // With wait set, a single Pump finishes the write instead of holding it back. The count is 1:
    // the second drawing, still unsaved from the loop, is not part of it.
    EXPECT_EQ(DrawingStore::Pump(/*wait=*/true).saved, 1);
}

TEST_F(DrawingStoreTest, AThumbnailIsTheAverageOfWhatItCovers) {
    // Each thumbnail pixel covers a 2x2 block. The left block has two white and two black pixels,
    // 510 / 4 = 127.5, cut down to 127; the right block is all black.
    PixelImage drawing(4, 2, Argb(0, 0, 0));
    drawing.row(0)[0] = drawing.row(1)[1] = Argb(255, 255, 255);
    const auto small = DrawingStore::Shrink(drawing, 2, 1);
    EXPECT_EQ(small->row(0)[0], Argb(127, 127, 127));
    EXPECT_EQ(small->row(0)[1], Argb(0, 0, 0));
}

}  // namespace
}  // namespace kp::paint
