// Emoji layers placed in boxes, as silhouettes and with outlines: the puzzle's pieces, their
// slots and its two thumbnails are made of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/baker/Baker.h"
#include "content/baker/GlyphRenderer.h"
#include "content/baker/Image.h"
#include "content/baker/Manifest.h"
#include "content/baker/PictureBaker.h"
#include "content/baker/ShapePainter.h"

namespace kp::bake {
namespace {

// The small picture has one opaque pixel and a half-transparent neighbour, which is enough to
// check both that a fill scales the existing alpha and that an outline is drawn around the shape
// without covering it.
TEST(PictureLayers, FillShapeKeepsCoverageAndOutlineRingsTheShapeOnly) {
    Image dot(5, 5);
    dot.At(2, 2) = Pixel{0.5f, 0.5f, 0.5f, 1.0f};
    dot.At(3, 2) = Pixel{0.1f, 0.1f, 0.1f, 0.5f};
    Image filled = dot;
    // The new alpha is the old one times the fill's: 1.0 * 0.5 = 0.5 and 0.5 * 0.5 = 0.25. The old
    // grey is lost, and red is stored already multiplied by alpha.
    filled.FillShape(1.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(filled.At(2, 2).a, 0.5f);
    EXPECT_FLOAT_EQ(filled.At(2, 2).r, 0.5f);  // premultiplied
    EXPECT_FLOAT_EQ(filled.At(3, 2).a, 0.25f);
    EXPECT_FLOAT_EQ(filled.At(0, 0).a, 0.0f);

    // The result grows by the outline width on all four sides, 5 + 2 * 2 = 9, so positions in the
    // original move by 2.
    Image ring = dot.Outline(2.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_EQ(ring.Width(), 9);
    ASSERT_EQ(ring.Height(), 9);
    // The checks go left and up from this pixel, away from the half-transparent neighbour on its
    // right, so only the opaque pixel decides the distances.
    const int cx = 2 + 2, cy = 2 + 2;  // the opaque pixel, on the padded picture
    EXPECT_FLOAT_EQ(ring.At(cx, cy).a, 0.0f) << "the shape itself stays clear";
    EXPECT_FLOAT_EQ(ring.At(cx - 1, cy).a, 1.0f);
    EXPECT_FLOAT_EQ(ring.At(cx - 2, cy).a, 0.5f) << "soft at the outer edge";
    EXPECT_FLOAT_EQ(ring.At(cx - 3, cy).a, 0.0f);
    EXPECT_FLOAT_EQ(ring.At(cx, cy - 1).r, 1.0f);
}

TEST(PictureLayers, ASilhouetteLayerSitsInItsBoxInOneColourInsideItsOutline) {
    const Manifest m = Manifest::Parse(R"({"pictures":[
        {"name":"slot","size":[200,100],"layers":[{"emoji":"🍎","box":[0.5,0.2,0.4,0.6],
          "silhouette":"#204080","outline":"#FFFFFF","outline_width":3}]}]})");
    // Default options are used just for their font paths, so the test draws with the fonts found
    // there.
    const BakeOptions fonts;
    GlyphRenderer glyphs(FontPaths{fonts.emojiFont, fonts.labelFont});
    PictureBaker baker(glyphs);
    const Image image = baker.Bake(m.pictures.at(0));
    ASSERT_EQ(image.Width(), 200);
    const Rect bounds = image.OpaqueBounds();
    // The box is x 100..180, y 20..80; the ring adds three pixels around the fitted emoji.
    EXPECT_GE(bounds.x, 100 - 3);
    EXPECT_LE(bounds.x + bounds.w, 180 + 3);
    EXPECT_GE(bounds.y, 20 - 3);
    EXPECT_LE(bounds.y + bounds.h, 80 + 3);
    // The box is 60 pixels high, so a height above 50 shows that the emoji was scaled up to it and
    // not left small within the limits above.
    EXPECT_GT(bounds.h, 50) << "fitted to the box's height";
    // Every visible pixel is the fill, the ring's white or a blend of the two where they meet.
    const float fill[3] = {0x20 / 255.f, 0x40 / 255.f, 0x80 / 255.f};
    int shape = 0, ring = 0, other = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Pixel& p = image.At(x, y);
            // Soft edge pixels are left out, because dividing by a small alpha would magnify
            // rounding errors in the colour.
            if (p.a < 0.99f) continue;
            // Pixels are stored premultiplied, so dividing by alpha gets back the plain colour.
            const float c[3] = {p.r / p.a, p.g / p.a, p.b / p.a};
            // Red alone gives the position between fill and white. The fill's red is 32 / 255, so
            // a red of 1 gives t = 1 and a red of 32 / 255 gives t = 0.
            const float t = (c[0] - fill[0]) / (1 - fill[0]);  // 0 the fill, 1 white
            bool onLine = true;
            // Green and blue must then lie at the same position t, within 0.02. A leftover emoji
            // colour would break this and be counted as other; true blends of fill and white are
            // on the line and are not counted at all.
            for (int i = 1; i < 3; ++i) onLine &= std::fabs(c[i] - (fill[i] + t * (1 - fill[i]))) < 0.02f;
            if (!onLine)
                ++other;
            else if (t > 0.98f)
                ++ring;
            else if (t < 0.02f)
                ++shape;
        }
    // The box holds 80 * 60 = 4800 pixels, so this asks for a little under a third of it, leaving
    // room for an emoji narrower than the box.
    EXPECT_GT(shape, 1500);
    EXPECT_GT(ring, 50);
    EXPECT_EQ(other, 0) << "no emoji colour shows through a silhouette";
}

TEST(PictureLayers, TheManifestRefusesLayersThatWouldBakeWrong) {
    // In order: no emoji, a box without width, an outline far too wide for the picture, a misspelt
    // key, an object where a list belongs, a crop running past the right edge (0.6 + 0.5 = 1.1), a
    // crop without width and a crop starting below zero.
    const char* bad[] = {
        R"({"pictures":[{"name":"a","size":10,"layers":[{"box":[0,0,1,1]}]}]})",
        R"({"pictures":[{"name":"a","size":10,"layers":[{"emoji":"x","box":[0,0,0,1]}]}]})",
        R"({"pictures":[{"name":"a","size":10,"layers":[{"emoji":"x","outline_width":100}]}]})",
        R"({"pictures":[{"name":"a","size":10,"layers":[{"emoji":"x","silhuette":"#000000"}]}]})",
        R"({"pictures":[{"name":"a","size":10,"layers":{"emoji":"x"}}]})",
        R"({"pictures":[{"name":"a","size":10,"layers":[{"emoji":"x","crop":[0.6,0,0.5,1]}]}]})",
        R"({"pictures":[{"name":"a","size":10,"layers":[{"emoji":"x","crop":[0,0,0,1]}]}]})",
        R"({"pictures":[{"name":"a","size":10,"layers":[{"emoji":"x","crop":[-0.1,0,0.5,1]}]}]})",
    };
    for (const char* text : bad) EXPECT_THROW(Manifest::Parse(text), std::runtime_error) << text;
}

TEST(PictureLayers, CroppedPartsSideBySideMakeTheWholePicture) {
    // A wide emoji and a tall one, in halves and in thirds that overlap by two pixels.
    for (const char* emoji : {"🍊", "🍍"}) {
        const std::string e = emoji;
        // The emoji is spliced between raw string pieces, so all four pictures use the same one
        // and differ only in size and crop. The sizes match the crops: half of 150 is 75, and 0.36
        // of 150 is 54.
        const Manifest m = Manifest::Parse(R"({"pictures":[
            {"name":"whole","size":[150,150],"layers":[{"emoji":")" +
                                           e + R"("}]},
            {"name":"left","size":[75,150],"layers":[{"emoji":")" +
                                           e + R"(","crop":[0,0,0.5,1]}]},
            {"name":"right","size":[75,150],"layers":[{"emoji":")" +
                                           e + R"(","crop":[0.5,0,0.5,1]}]},
            {"name":"middle","size":[54,150],"layers":[{"emoji":")" +
                                           e + R"(","crop":[0.32,0,0.36,1]}]}]})");
        const BakeOptions fonts;
        GlyphRenderer glyphs(FontPaths{fonts.emojiFont, fonts.labelFont});
        PictureBaker baker(glyphs);
        const Image whole = baker.Bake(m.pictures.at(0));
        Image halves(150, 150);
        // The halves are laid edge to edge on a clear canvas, the second starting at column 75, so
        // nothing is blended where they meet.
        halves.DrawOver(baker.Bake(m.pictures.at(1)), 0, 0);
        halves.DrawOver(baker.Bake(m.pictures.at(2)), 75, 0);
        const Image middle = baker.Bake(m.pictures.at(3));
        // The largest difference found at any pixel, and the summed alpha of the whole picture.
        // Comparing alpha and green is enough to notice a part that is shifted or scaled
        // differently.
        float worst = 0, coverage = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 150; ++x) {
                worst = std::max({worst, std::fabs(whole.At(x, y).a - halves.At(x, y).a),
                                  std::fabs(whole.At(x, y).g - halves.At(x, y).g)});
                coverage += whole.At(x, y).a;
                // The middle part starts at 0.32 * 150 = 48 and is 54 wide, so its column 0 is
                // column 48 of the whole and its last is 101.
                if (x >= 48 && x < 102) worst = std::max(worst, std::fabs(whole.At(x, y).a - middle.At(x - 48, y).a));
            }
        // Blank pictures would match each other perfectly, so this first makes sure that more than
        // 9000 of the 22500 pixels' worth is covered.
        EXPECT_GT(coverage, 150 * 150 * 0.4f) << emoji;
        EXPECT_LT(worst, 1e-6f) << emoji << ": every part is the whole's own pixels";
    }
}

}  // namespace
}  // namespace kp::bake

namespace kp::bake {
namespace {

// The horn stands on the bottom edge and narrows to a point, banded in its accent colour.
TEST(ShapeKinds, AHornIsATallBandedConeOnTheBottomEdge) {
    // The canvas has the same size as the box passed to Paint, so the positions below are also
    // positions within the shape.
    Image horn(60, 120);
    ShapeDef def;
    def.kind = "horn";
    def.fill = Colour{255, 0, 0, 255};
    def.accent = Colour{0, 0, 255, 255};
    ShapePainter::Paint(horn, def, Box{0, 0, 60, 120});
    EXPECT_FLOAT_EQ(horn.At(2, 2).a, 0.0f) << "the top corners stay clear";
    EXPECT_FLOAT_EQ(horn.At(57, 2).a, 0.0f);
    EXPECT_GT(horn.At(30, 112).a, 0.99f) << "the base is solid";
    // At half the height, five pixels in from the left is already outside the cone.
    EXPECT_FLOAT_EQ(horn.At(5, 60).a, 0.0f) << "it narrows upwards";
    // Walks down the middle column, where the cone is solid, and counts rows that are clearly one
    // colour; blended rows between bands count for neither. Both counts must pass 10, so a horn in
    // a single colour fails.
    int red = 0, blue = 0;
    for (int y = 20; y < 115; ++y) {
        const Pixel p = horn.At(30, y);
        red += p.r > 0.5f && p.b < 0.2f;
        blue += p.b > 0.5f && p.r < 0.2f;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(blue, 10);
}

}  // namespace
}  // namespace kp::bake
