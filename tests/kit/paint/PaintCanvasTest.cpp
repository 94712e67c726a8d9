// The canvas's pixels: a fill covers exactly the inside of a closed shape, a stroke between
// far-apart samples has no gap, undo and redo give back the very pixels, and bad input (too
// many fingers, a fill on what is filled already, undo with nothing done) changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/paint/PaintCanvas.h"

namespace kp::paint {
namespace {

// Rows compares whole pixel values, so ink, red and paper must all differ.
constexpr std::uint32_t kInk = Argb(0, 0, 0);
constexpr std::uint32_t kRed = Argb(230, 30, 30);

// A picture from rows of text: '#' ink, anything else paper.
PaintCanvas FromRows(const std::vector<std::string>& rows) {
    // The first row sets the width, and every other row must be as long, because the loop indexes
    // each one up to that width. Ink goes straight into the image and leaves no undo step, which
    // the tests that count undos rely on.
    PaintCanvas c(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == '#') c.image()->row(y)[x] = kInk;
    return c;
}

// The picture as rows again: '#' ink, 'o' red, '.' paper, '?' anything else.
std::vector<std::string> Rows(const PaintCanvas& c) {
    std::vector<std::string> rows;
    for (int y = 0; y < c.height(); ++y) {
        std::string row;
        for (int x = 0; x < c.width(); ++x) {
            const std::uint32_t p = c.image()->row(y)[x];
            // Only exact colours get a letter. A blended or half-covered pixel becomes '?' and
            // fails the comparison.
            row += p == kInk ? '#' : p == kRed ? 'o' : p == kPaper ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::uint32_t> Pixels(const PaintCanvas& c) {
    // The result is a copy, so a snapshot stays as it was while the canvas is painted further.
    // Rows lie one after another without padding, width * height pixels in all.
    const std::uint32_t* p = c.image()->data();
    return {p, p + std::size_t(c.width()) * std::size_t(c.height())};
}

TEST(PaintCanvasFill, FillsExactlyTheAreaItIsPressedIn) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        // In canvas pixels with y going down: {3.5, 2.5} is the middle of column 3 in row 2.
        Vector2 at;
        std::vector<std::string> filled;
    };
    // A fill spreads over pixels of the colour it was pressed on, not over paper as such, hence
    // the case that recolours ink. In the U shape it runs along the top and down both sides, while
    // the paper at column 3, row 2 stays, with ink on all four sides. In the diagonal case,
    // spreading to corner neighbours would leak out of the single closed pixel.
    const std::vector<Case> cases = {
        {"inside a ring",
         {"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"},
         {3.5f, 2.5f},
         {"........", ".######.", ".#oooo#.", ".#oooo#.", ".######.", "........"}},
        {"outside the ring, around it",
         {"........", ".######.", ".#....#.", ".######.", "........"},
         {0.5f, 0.5f},
         {"oooooooo", "o######o", "o#....#o", "o######o", "oooooooo"}},
        {"a diagonal gap is closed: four neighbours only",
         {".#....", "#.#...", ".#....", "......"},
         {1.5f, 1.5f},
         {".#....", "#o#...", ".#....", "......"}},
        {"a U shape fills round its bend",
         {"#.....#", "#.###.#", "#.#.#.#", "#######"},
         {1.5f, 0.5f},
         {"#ooooo#", "#o###o#", "#o#.#o#", "#######"}},
        {"the ink itself takes the colour where it is pressed",
         {"......", ".##...", "......"},
         {1.5f, 1.5f},
         {"......", ".oo...", "......"}},
    };
    for (const Case& c : cases) {
        PaintCanvas canvas = FromRows(c.picture);
        EXPECT_TRUE(canvas.Fill(c.at, kRed)) << c.what;
        EXPECT_EQ(Rows(canvas), c.filled) << c.what;
    }
}

TEST(PaintCanvasFill, NothingToFillChangesNothing) {
    PaintCanvas canvas = FromRows({"....", ".##.", "...."});
    ASSERT_TRUE(canvas.Fill({0.5f, 0.5f}, kRed));
    const auto before = Pixels(canvas);
    EXPECT_FALSE(canvas.Fill({0.5f, 0.5f}, kRed)) << "filled with that colour already";
    EXPECT_FALSE(canvas.Fill({-1, 0}, kInk)) << "outside the canvas";
    // Not a number fails both "less than" and "greater than", so a bounds check can miss it, and
    // turning it into a pixel index is undefined. It has to be refused like a point off the
    // canvas.
    EXPECT_FALSE(canvas.Fill({std::nanf(""), 1}, kInk));
    EXPECT_EQ(Pixels(canvas), before);
    // The one fill that worked is the only step. Had a refused fill saved one too, the second Undo
    // would succeed.
    ASSERT_TRUE(canvas.Undo());
    EXPECT_FALSE(canvas.Undo()) << "the refused fills left no step behind";
}

TEST(PaintCanvasFill, LineArtAboveThePaintIsAWall) {
    PaintCanvas canvas(6, 3);
    // Walls are a picture of their own, the size of the canvas, in which 0 is clear. Only column 3
    // is drawn, from top to bottom.
    auto walls = std::make_shared<PixelImage>(6, 3, 0u);
    for (int y = 0; y < 3; ++y) walls->row(y)[3] = Argb(20, 20, 20);
    canvas.SetWalls(walls);
    EXPECT_FALSE(canvas.Fill({3.5f, 1.5f}, kRed)) << "on the outline itself";
    ASSERT_TRUE(canvas.Fill({0.5f, 0.5f}, kRed));
    // Column 3 still reads as paper because the wall is not part of the canvas's own pixels. The
    // fill stops there, so columns 4 and 5 stay paper as well.
    EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"ooo...", "ooo...", "ooo..."}));
}

TEST(PaintCanvasStroke, FarApartSamplesLeaveNoGap) {
    for (const bool rainbow : {false, true}) {
        PaintCanvas canvas(200, 120);
        // At size 6 the paint must cover at least five pixels on either side of the line, which
        // the loop over dy checks.
        const Brush brush{6.f, kRed, rainbow};
        ASSERT_TRUE(canvas.BeginStroke(0, {10, 20}, brush));
        canvas.ExtendStroke(0, {190, 20});   // one sample a whole canvas away
        canvas.ExtendStroke(0, {190, 100});  // and a corner
        canvas.EndStroke(0);
        // The 180 pixels between the two samples have to be filled in by the stroke itself.
        // Checking the full width of the band also catches separate dabs that touch only along the
        // middle.
        for (int x = 10; x <= 190; ++x)
            for (int dy = -5; dy <= 5; ++dy)
                ASSERT_NE(canvas.image()->row(20 + dy)[x], kPaper)
                    << "gap at " << x << "," << 20 + dy << " rainbow " << rainbow;
        for (int y = 20; y <= 100; ++y) ASSERT_NE(canvas.image()->row(y)[190], kPaper) << "gap at 190," << y;
        // Halfway along, a rainbow stroke no longer has the brush's own colour, while a plain one
        // still has it exactly.
        EXPECT_EQ(canvas.image()->row(20)[100] == kRed, !rainbow);
        EXPECT_EQ(canvas.image()->row(40)[100], kPaper) << "nothing beyond the brush";
        // Column 2 is 8 pixels before the start at 10, so the round end of the stroke must not
        // reach it.
        EXPECT_EQ(canvas.image()->row(20)[2], kPaper);
    }
}

TEST(PaintCanvasStroke, OneStrokePerFingerAndNoMoreFingersThanItKeeps) {
    PaintCanvas canvas(100, 100);
    // Fingers start at x = 5, 15 and so on up to 95, far enough apart that each column shows
    // whether its own finger drew.
    for (int f = 0; f < 10; ++f) canvas.BeginStroke(f, {float(f * 10 + 5), 10}, Brush{3.f, kRed});
    EXPECT_EQ(canvas.strokeCount(), PaintCanvas::kMaxStrokes);
    EXPECT_FALSE(canvas.BeginStroke(0, {50, 50}, Brush{3.f, kRed})) << "a finger already drawing";
    // Extends the refused fingers too: a finger without a stroke must be ignored, not given one
    // midway.
    for (int f = 0; f < 10; ++f) canvas.ExtendStroke(f, {float(f * 10 + 5), 90});
    canvas.EndStroke(42);  // never began
    canvas.EndAllStrokes();
    EXPECT_EQ(canvas.strokeCount(), 0u);
    EXPECT_NE(canvas.image()->row(80)[5], kPaper);
    // Column 85 belongs to finger 8 (8 * 10 + 5), one of those turned away.
    EXPECT_EQ(canvas.image()->row(80)[85], kPaper) << "the sixth finger drew nothing";
    int steps = 0;
    while (canvas.Undo()) ++steps;
    // Strokes drawn at the same time are still undone one by one, a step for each finger.
    EXPECT_EQ(steps, int(PaintCanvas::kMaxStrokes));
    EXPECT_EQ(Pixels(canvas), std::vector<std::uint32_t>(100 * 100, kPaper));
}

TEST(PaintCanvasStroke, AMaskKeepsThePaintInsideIt) {
    PaintCanvas canvas(20, 10);
    // One byte per pixel, 20 * 10 = 200, row after row. Paint is let through where the byte is not
    // 0, here only in row 5.
    auto mask = std::make_shared<std::vector<std::uint8_t>>(200, 0);
    for (int x = 0; x < 20; ++x) (*mask)[std::size_t(5 * 20 + x)] = 1;
    canvas.SetStrokeMask(mask);
    canvas.BeginStroke(0, {0, 5}, Brush{4.f, kRed});
    canvas.ExtendStroke(0, {20, 5});
    canvas.EndStroke(0);
    // The brush is several rows wide, so without the mask the rows beside 5 would turn red too.
    // Row 5 must be the exact red over its whole length, both ends included.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(canvas.image()->row(y)[x] == kRed, y == 5) << x << "," << y;
}

TEST(PaintCanvasUndo, EveryStepComesBackToTheVeryPixels) {
    PaintCanvas canvas(60, 40);
    auto sticker = std::make_shared<PixelImage>(4, 4, Argb(0, 200, 0, 128));
    // states[i] holds the picture after i steps, with the blank canvas at 0; the walks back and
    // forth below depend on a snapshot after every step.
    std::vector<std::vector<std::uint32_t>> states{Pixels(canvas)};
    canvas.BeginStroke(0, {5, 5}, Brush{3.f, kInk});
    canvas.ExtendStroke(0, {50, 30});
    canvas.EndStroke(0);
    states.push_back(Pixels(canvas));
    ASSERT_TRUE(canvas.Fill({55, 5}, kRed));
    states.push_back(Pixels(canvas));
    // The sticker is half see-through, so its pixels mix with what lies beneath. Undo has to put
    // the saved pixels back, as it cannot work them out from the result.
    ASSERT_TRUE(canvas.Stamp(*sticker, 20, 10));
    states.push_back(Pixels(canvas));
    canvas.BeginStroke(1, {0, 39}, Brush{8.f, kRed, true});
    canvas.ExtendStroke(1, {59, 0});
    canvas.EndStroke(1);
    states.push_back(Pixels(canvas));
    ASSERT_TRUE(canvas.Clear());
    states.push_back(Pixels(canvas));
    // Five steps give six states, so i runs from 5 to 1 and each Undo must land on the state
    // before.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(canvas.Undo());
        ASSERT_EQ(Pixels(canvas), states[i - 1]) << "undo to state " << i - 1;
    }
    EXPECT_FALSE(canvas.Undo()) << "nothing left to undo";
    EXPECT_EQ(Pixels(canvas), states[0]);
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(canvas.Redo());
        ASSERT_EQ(Pixels(canvas), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(canvas.Redo());
    // Leaves one step to redo, so that the new stroke has something to forget.
    ASSERT_TRUE(canvas.Undo());
    canvas.BeginStroke(0, {1, 1}, Brush{1.f, kInk});
    // A stroke that never moved still counts as a step: pressing and lifting leaves a dot.
    canvas.EndStroke(0);
    EXPECT_FALSE(canvas.CanRedo()) << "something new done forgets what was undone";
}

TEST(PaintCanvasUndo, KeepsTheNewestStepsBeyondTwenty) {
    PaintCanvas canvas(40, 40);
    std::vector<std::vector<std::uint32_t>> states{Pixels(canvas)};
    for (int i = 0; i < int(PaintCanvas::kUndoSteps) + 5; ++i) {
        // Each stroke takes the next column and the colour alternates, so every step changes
        // pixels even where neighbouring strokes overlap.
        canvas.BeginStroke(0, {float(i), 0}, Brush{1.f, i % 2 ? kInk : kRed});
        canvas.ExtendStroke(0, {float(i), 39});
        canvas.EndStroke(0);
        states.push_back(Pixels(canvas));
    }
    int undone = 0;
    while (canvas.Undo()) ++undone;
    EXPECT_EQ(undone, int(PaintCanvas::kUndoSteps));
    EXPECT_GE(undone, 20);
    // The five oldest steps are gone for good: with kUndoSteps + 6 states this index is 5, the
    // picture after the first five strokes.
    EXPECT_EQ(Pixels(canvas), states[states.size() - 1 - PaintCanvas::kUndoSteps]);
}

TEST(PaintCanvasStamp, BlendsTheStickerAndClipsItToTheCanvas) {
    PaintCanvas canvas(6, 4);
    PixelImage sticker(3, 2, Argb(255, 0, 0));
    sticker.row(0)[0] = 0;  // a see-through corner
    EXPECT_FALSE(canvas.Stamp(sticker, 10, 10)) << "nowhere on the canvas";
    // Columns 4 to 6 and rows -1 to 0 are asked for; column 6 and row -1 are cut off. What lands
    // in row 0 is the sticker's second row, so its clear corner is not seen here.
    ASSERT_TRUE(canvas.Stamp(sticker, 4, -1));  // hangs over the top right
    EXPECT_EQ(canvas.image()->row(0)[4], Argb(255, 0, 0));
    EXPECT_EQ(canvas.image()->row(0)[5], Argb(255, 0, 0));
    // The sticker is two rows high and ends at row 0, so row 1 must be left alone.
    EXPECT_EQ(canvas.image()->row(1)[4], kPaper);
    // Fits entirely this time, on columns 0 to 2 of rows 2 and 3, which brings the clear corner to
    // column 0 of row 2.
    ASSERT_TRUE(canvas.Stamp(sticker, 0, 2));
    EXPECT_EQ(canvas.image()->row(2)[0], kPaper) << "the see-through corner";
    EXPECT_EQ(canvas.image()->row(3)[2], Argb(255, 0, 0));
    // Both sides double, from 3x2 to 6x4.
    const auto scaled = ScaledPicture(sticker, 2.f);
    EXPECT_EQ(scaled->width(), 6);
    EXPECT_EQ(scaled->height(), 4);
    EXPECT_EQ(scaled->row(3)[5], Argb(255, 0, 0)) << "premultiplied: no dark edge from the clear corner";
}

}  // namespace
}  // namespace kp::paint
