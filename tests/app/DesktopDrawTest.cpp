// The SDL backend draws a known list offscreen; a few pixels show each kind of item landed
// where the engine's y-up screen says, with its colour, fill, flip and the letterbox.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/PixelImage.h"
#include "engine/render/SdlRenderBackend.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

struct Rgba {
    int r, g, b;
};

// Near enough: blending and filtering may be off by a step or two.
bool Near(Rgba a, Rgba b) { return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6; }
std::ostream& operator<<(std::ostream& o, Rgba c) { return o << '(' << c.r << ',' << c.g << ',' << c.b << ')'; }

class DesktopDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    DesktopDrawTest() {
        dir_ = std::filesystem::temp_directory_path() / ("kp_draw_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        WriteAtlas();
    }
    ~DesktopDrawTest() override { std::filesystem::remove_all(dir_); }

    // A 40x8 page: "halves" (16x8) is red on its left 8 columns and green on its right 8,
    // then 8x8 squares: "white", "ghost" (white at quarter alpha) and "clear" (alpha 0);
    // "outside" runs past the page's right edge.
    void WriteAtlas() {
        const int w = 40, h = 8;
        std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
                const int square = x / 8;
                p[0] = square == 0 || square >= 2 ? 255 : 0;
                p[1] = square >= 1 ? 255 : 0;
                p[2] = square >= 2 ? 255 : 0;
                p[3] = square == 3 ? 64 : square == 4 ? 0 : 255;
            }
        ASSERT_TRUE(WriteRgbaPng(dir_ / "page.png", w, h, rgba));
        std::ofstream(dir_ / "atlas.json") << R"({"pages":[{"file":"page.png","width":40,"height":8}],
            "pictures":{"halves":{"page":0,"x":0,"y":0,"w":16,"h":8},
                        "white":{"page":0,"x":16,"y":0,"w":8,"h":8},
                        "ghost":{"page":0,"x":24,"y":0,"w":8,"h":8},
                        "clear":{"page":0,"x":32,"y":0,"w":8,"h":8},
                        "outside":{"page":0,"x":36,"y":0,"w":8,"h":8}}})";
    }

    std::unique_ptr<SdlRenderBackend> Backend(int surfaceW = 0, int surfaceH = 0) {
        auto b = SdlRenderBackend::Offscreen(1280, 720, surfaceW, surfaceH);
        EXPECT_NE(b, nullptr);
        if (b) {
            EXPECT_TRUE(b->LoadAtlas(dir_ / "atlas.json"));
        }
        return b;
    }

    // Pixel of the drawn frame at window pixel (x, y), y down.
    Rgba At(SdlRenderBackend& b, int x, int y) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(b.ReadPixels(w, h, px));
        if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
        const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static Rgba At(const std::vector<std::uint8_t>& px, int w, int x, int y) {
        const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixel at engine screen position (x, y), y up, for a 1280x720 surface.
    Rgba Screen(SdlRenderBackend& b, float x, float y) { return At(b, int(x), 719 - int(y)); }

    static DrawItem Item(DrawKind kind, Rect r, Color c = Color::White()) {
        DrawItem i;
        i.kind = kind;
        i.rect = r;
        i.color = c;
        return i;
    }

    std::filesystem::path dir_;
    test::LogCapture log_;
};

const Color kBlue{0, 0, 1, 1};
const Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlueRgb{0, 0, 255}, kWhite{255, 255, 255};

TEST_F(DesktopDrawTest, ItemsLandWhereTheYUpScreenSaysWithTheirColours) {
    auto b = Backend();
    ASSERT_TRUE(b);
    DrawList list;
    list.Add(Item(DrawKind::Box, {10, 10, 20, 20}, Color(1, 0, 0)));  // bottom left, red
    list.Add(Item(DrawKind::Sprite, {100, 600, 32, 16}));             // halves, scaled 2x
    list.items().back().sprite = "halves";
    list.Add(Item(DrawKind::Sprite, {200, 600, 32, 16}));  // flipped
    list.items().back().sprite = "halves";
    list.items().back().flipX = true;
    list.Add(Item(DrawKind::Sprite, {300, 600, 32, 16}));  // left half only
    list.items().back().sprite = "halves";
    list.items().back().fillAmount = 0.5f;
    list.Add(Item(DrawKind::Sprite, {400, 400, 16, 16}, Color(0, 1, 0)));  // white tinted green
    list.items().back().sprite = "white";
    list.Add(Item(DrawKind::Sprite, {500, 400, 16, 16}, Color(1, 1, 1, 0.5f)));  // half over blue
    list.items().back().sprite = "white";
    list.Add(Item(DrawKind::Circle, {600, 100, 100, 100}, Color(0, 1, 0)));
    DrawItem line = Item(DrawKind::Line, {}, Color(1, 0, 0));
    line.points = {{800, 300}, {1000, 300}};
    line.width = 6;
    list.Add(line);
    list.Add(Item(DrawKind::Box, {900, 500, 100, 20}, Color(1, 1, 1)));
    list.items().back().rotation = 90;  // now 20 wide, 100 tall around (950, 510)
    list.Add(Item(DrawKind::Sprite, {700, 600, 16, 16}));
    list.items().back().sprite = "no_such_picture";
    list.Add(Item(DrawKind::Sprite, {2e9f, 600, 16, 8}));  // bad data: skipped, not overflowed
    list.items().back().sprite = "halves";
    list.Add(Item(DrawKind::Box, {0, 0, std::nanf(""), 720}, Color(1, 0, 0)));
    // At their own size, neither turned nor flipped: the software fast path.
    auto native = [&](const char* sprite, float x, float y, Color c = Color::White(), float fill = 1.f) {
        const bool wide = std::string(sprite) == "halves";
        list.Add(Item(DrawKind::Sprite, {x, y, wide ? 16.f : 8.f, 8.f}, c));
        list.items().back().sprite = sprite;
        list.items().back().fillAmount = fill;
    };
    native("halves", 100, 500);
    native("halves", 200, 500, Color::White(), 0.5f);
    native("halves", -8, 500);  // hangs off the left edge
    native("white", 300, 500, Color(0, 1, 0));
    native("white", 400, 500, Color(1, 1, 1, 0.5f));
    native("ghost", 500, 500);
    native("clear", 600, 500);
    native("halves", 700, 500, Color(0.5f, 1, 1));  // a whole opaque row, tinted
    // A hair off its own size, as a camera canvas places it: still its own pixels, not stretched.
    list.Add(Item(DrawKind::Sprite, {800, 500, 15.98f, 8.02f}));
    list.items().back().sprite = "halves";
    b->Draw(list, kBlue);

    struct Case {
        const char* what;
        float x, y;
        Rgba expected;
    } cases[] = {
        {"box inside", 20, 20, kRed},
        {"box's outside", 35, 20, kBlueRgb},
        {"sprite left half", 108, 608, kRed},
        {"sprite right half", 124, 608, kGreen},
        {"flipped left half", 208, 608, kGreen},
        {"flipped right half", 224, 608, kRed},
        {"filled part", 308, 608, kRed},
        {"unfilled part", 324, 608, kBlueRgb},
        {"tinted", 408, 408, kGreen},
        {"half alpha", 508, 408, Rgba{128, 128, 255}},
        {"circle centre", 650, 150, kGreen},
        {"circle's corner", 603, 103, kBlueRgb},
        {"line", 900, 300, kRed},
        {"beside the line", 900, 310, kBlueRgb},
        {"turned box top", 950, 555, kWhite},
        {"turned box's old end", 990, 510, kBlueRgb},
        {"missing picture draws nothing", 708, 608, kBlueRgb},
        {"native left half", 104, 504, kRed},
        {"native right half", 112, 504, kGreen},
        {"native filled part", 204, 504, kRed},
        {"native unfilled part", 212, 504, kBlueRgb},
        {"native cut at the edge", 4, 504, kGreen},
        {"native tinted", 304, 504, kGreen},
        {"native half alpha", 404, 504, Rgba{128, 128, 255}},
        {"native translucent pixels", 504, 504, Rgba{64, 64, 255}},
        {"native clear pixels", 604, 504, kBlueRgb},
        {"native opaque row tinted, red half", 704, 504, Rgba{128, 0, 0}},
        {"native opaque row tinted, green half", 713, 504, kGreen},
        {"a hair off: left half", 807, 504, kRed},
        {"a hair off: right half", 808, 504, kGreen},
    };
    for (const Case& c : cases) EXPECT_PRED2(Near, Screen(*b, c.x, c.y), c.expected) << c.what;
    EXPECT_TRUE(log_.Contains("no picture named no_such_picture"));
    EXPECT_TRUE(log_.Contains("non-finite or far-off geometry"));
    EXPECT_TRUE(log_.Contains("outside"));  // the picture past its page's edge was left out
    EXPECT_FALSE(b->HasPicture("outside"));
}

// A picture shown from a share on keeps the shown part in its place: the two pieces of a
// wrapped picture (a scrolling backdrop) meet edge to edge, at its own size and stretched.
TEST_F(DesktopDrawTest, SpriteShownFromAShareOnKeepsItsPlace) {
    auto b = Backend();
    ASSERT_TRUE(b);
    DrawList list;
    auto part = [&](Rect r, float from, float fill) {
        list.Add(Item(DrawKind::Sprite, r));
        list.items().back().sprite = "halves";
        list.items().back().fillFrom = from;
        list.items().back().fillAmount = fill;
    };
    part({100, 400, 16, 8}, 0.5f, 1.f);   // own size: the green half only
    part({300, 400, 32, 16}, 0.5f, 1.f);  // stretched twice
    // Wrapped by a quarter: columns 4..15 at 500..511, then columns 0..3 at 512..515.
    part({496, 600, 16, 8}, 0.25f, 1.f);
    part({512, 600, 16, 8}, 0.f, 0.25f);
    part({700, 400, 16, 8}, 0.75f, 0.5f);  // nothing between: nothing drawn
    b->Draw(list, kBlue);
    const struct {
        const char* what;
        float x, y;
        Rgba expected;
    } cases[] = {
        {"own size, before the share", 104, 404, kBlueRgb},
        {"own size, the share", 110, 404, kGreen},
        {"stretched, before the share", 310, 406, kBlueRgb},
        {"stretched, the share", 320, 406, kGreen},
        {"wrapped: red end of the first piece", 501, 604, kRed},
        {"wrapped: green", 506, 604, kGreen},
        {"wrapped: the second piece", 513, 604, kRed},
        {"wrapped: past both", 517, 604, kBlueRgb},
        {"empty share", 712, 404, kBlueRgb},
    };
    for (const auto& c : cases) EXPECT_PRED2(Near, Screen(*b, c.x, c.y), c.expected) << c.what;
}

TEST_F(DesktopDrawTest, ScreenIsScaledIntoTheWindowWithBars) {
    // 640x720 is half as wide: the screen shrinks to 640x360 with bars above and below.
    auto b = Backend(640, 720);
    ASSERT_TRUE(b);
    DrawList list;
    list.Add(Item(DrawKind::Box, {0, 0, 100, 100}, Color(1, 0, 0)));
    b->Draw(list, Color(0, 1, 0));
    EXPECT_PRED2(Near, At(*b, 320, 100), (Rgba{0, 0, 0})) << "top bar";
    EXPECT_PRED2(Near, At(*b, 320, 620), (Rgba{0, 0, 0})) << "bottom bar";
    EXPECT_PRED2(Near, At(*b, 320, 360), kGreen) << "screen centre";
    // Screen (0..100, 0..100) -> window x 0..50, y 540-50..540.
    EXPECT_PRED2(Near, At(*b, 25, 515), kRed) << "box scaled by one half at the bottom left";
    EXPECT_PRED2(Near, At(*b, 60, 515), kGreen) << "right of the scaled box";
}

TEST_F(DesktopDrawTest, WindowIsDrawnLikeTheOffscreenSurface) {
    // The dummy driver gives windows a plain framebuffer, as a machine without a GPU does (the
    // offscreen driver loads EGL, whose libraries leak at exit).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (init != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto b = SdlRenderBackend::ForWindow(window);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->LoadAtlas(dir_ / "atlas.json"));
        DrawList list;
        list.Add(Item(DrawKind::Box, {10, 10, 20, 20}, Color(1, 0, 0)));
        list.Add(Item(DrawKind::Sprite, {100, 500, 16, 8}));
        list.items().back().sprite = "halves";
        b->Draw(list, kBlue);
        EXPECT_PRED2(Near, Screen(*b, 20, 20), kRed);
        EXPECT_PRED2(Near, Screen(*b, 104, 504), kRed);
        EXPECT_PRED2(Near, Screen(*b, 112, 504), kGreen);
        EXPECT_PRED2(Near, Screen(*b, 640, 300), kBlueRgb);

        // Narrower: the screen shrinks to half size between bars above and below.
        SDL_SetWindowSize(window, 640, 720);
        b->UpdateWindowSize();
        b->Draw(list, kBlue);
        EXPECT_FLOAT_EQ(b->letterbox().scale(), 0.5f);
        EXPECT_PRED2(Near, At(*b, 320, 100), (Rgba{0, 0, 0})) << "top bar";
        EXPECT_PRED2(Near, At(*b, 320, 360), kBlueRgb);
        EXPECT_PRED2(Near, At(*b, 10, 530), kRed) << "the box at half size";
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DesktopDrawTest, TextIsDrawnAndCachedPerString) {
    auto b = Backend();
    ASSERT_TRUE(b);
    DrawList list;
    DrawItem text = Item(DrawKind::Text, {0, 0, 1280, 720}, Color(1, 1, 1));
    text.text = "HHHH";
    text.fontSize = 200;
    list.Add(text);
    for (int frame = 0; frame < 3; ++frame) b->Draw(list, Color(0, 0, 0));
    if (log_.Contains("DejaVu Sans not found")) GTEST_SKIP() << "no DejaVu Sans on this machine";
    int w = 0, h = 0, lit = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(b->ReadPixels(w, h, px));
    for (int y = 260; y < 460; ++y)
        for (int x = 340; x < 940; ++x) lit += px[(std::size_t(y) * w + x) * 4] > 200;
    EXPECT_GT(lit, 10000) << "white glyphs in the middle of the screen";
    EXPECT_EQ(b->cachedTextCount(), 1u);

    // A coloured text keeps its colour, whether it is copied straight or turned.
    for (float rotation : {0.f, 30.f}) {
        SCOPED_TRACE(rotation);
        DrawList pink;
        DrawItem letter = text;
        letter.color = Color32(255, 0, 149, 255);
        letter.rotation = rotation;
        pink.Add(letter);
        b->Draw(pink, Color(1, 1, 1));
        ASSERT_TRUE(b->ReadPixels(w, h, px));
        int inPink = 0;
        for (int y = 260; y < 460; ++y)
            for (int x = 340; x < 940; ++x) inPink += Near(At(px, w, x, y), {255, 0, 149});
        EXPECT_GT(inPink, lit / 2);
    }

    // In a half-size window the letters are drawn at half size, inside the letterboxed screen.
    auto small = Backend(640, 720);
    ASSERT_TRUE(small);
    small->Draw(list, Color(0, 0, 0));
    ASSERT_TRUE(small->ReadPixels(w, h, px));
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) (y >= 180 && y < 540 ? inside : outside) += px[(std::size_t(y) * w + x) * 4] > 200;
    EXPECT_GT(inside, lit / 6) << "about a quarter of the letters' pixels";
    EXPECT_LT(inside, lit / 2);
    EXPECT_EQ(outside, 0) << "nothing on the bars";
}

TEST_F(DesktopDrawTest, BadAtlasIndexIsLoggedAndDrawsNothing) {
    std::ofstream(dir_ / "bad.json") << R"({"pages":[{"file":"../page.png"}],"pictures":{"x":{"page":3}}})";
    auto b = SdlRenderBackend::Offscreen();
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->LoadAtlas(dir_ / "bad.json"));
    EXPECT_FALSE(b->LoadAtlas(dir_ / "missing.json"));
    EXPECT_FALSE(b->HasPicture("x"));
    EXPECT_TRUE(log_.Contains("bad file name"));
}

// Pages in groups: "shared" (page 0, one red 8x8 picture) is decoded with the index; "scene"
// (pages 1 and 2, green and blue) when a frame first draws from either, both at once, and
// released again once no draw has used it for a while; "broken" (page 3) is a 4x4 file where
// the index says 8x8, so it never loads. Each picture is drawn at its own size at (x, 0).
TEST_F(DesktopDrawTest, PagesLoadWhenTheirGroupIsFirstDrawnAndGoWhenItIsIdle) {
    const Rgba colours[] = {kRed, kGreen, kBlueRgb, kWhite};
    for (int page = 0; page < 4; ++page) {
        const int side = page == 3 ? 4 : 8;
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < side * side; ++i)
            rgba.insert(rgba.end(), {std::uint8_t(colours[page].r), std::uint8_t(colours[page].g),
                                     std::uint8_t(colours[page].b), 255});
        ASSERT_TRUE(WriteRgbaPng(dir_ / ("p" + std::to_string(page) + ".png"), side, side, rgba));
    }
    std::ofstream(dir_ / "grouped.json") << R"({
        "pages": [{"file": "p0.png", "width": 8, "height": 8}, {"file": "p1.png", "width": 8, "height": 8},
                  {"file": "p2.png", "width": 8, "height": 8}, {"file": "p3.png", "width": 8, "height": 8}],
        "groups": [{"name": "shared", "pages": [0], "resident": true}, {"name": "scene", "pages": [1, 2]},
                   {"name": "broken", "pages": [3]}, {"name": "greedy", "pages": [0, 9]}],
        "pictures": {"red": {"page": 0, "x": 0, "y": 0, "w": 8, "h": 8}, "green": {"page": 1, "x": 0, "y": 0, "w": 8, "h": 8},
                     "blue": {"page": 2, "x": 0, "y": 0, "w": 8, "h": 8}, "white": {"page": 3, "x": 0, "y": 0, "w": 8, "h": 8}}})";
    const SdlAtlas atlas = SdlAtlas::Read(dir_ / "grouped.json");
    ASSERT_TRUE(atlas.ok);
    ASSERT_EQ(atlas.pages.size(), 4u);
    EXPECT_FALSE(atlas.pages[0].pixels.empty());
    EXPECT_TRUE(atlas.pages[1].pixels.empty() && atlas.pages[2].pixels.empty() && atlas.pages[3].pixels.empty());
    EXPECT_EQ(atlas.groups.size(), 3u) << "a group claiming another's page or a missing one keeps none of them";

    auto b = SdlRenderBackend::Offscreen();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->UseAtlas(atlas));
    b->SetIdleDrawsBeforeRelease(3);
    EXPECT_EQ(b->loadedPageCount(), 1u);
    auto draw = [&](std::vector<std::string> sprites) {
        DrawList list;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            list.Add(Item(DrawKind::Sprite, {float(i) * 20, 0, 8, 8}));
            list.items().back().sprite = sprites[i];
        }
        b->Draw(list, Color(0, 0, 0));
    };
    draw({"green"});
    EXPECT_EQ(b->loadedPageCount(), 3u) << "the whole group, so that its next picture needs no decode";
    EXPECT_TRUE(Near(Screen(*b, 2, 2), kGreen)) << Screen(*b, 2, 2);
    for (int i = 0; i < 4; ++i) draw({"red"});
    EXPECT_EQ(b->loadedPageCount(), 1u) << "idle for 3 draws: released; the resident one stays";
    EXPECT_TRUE(Near(Screen(*b, 2, 2), kRed));
    draw({"red", "blue"});
    EXPECT_EQ(b->loadedPageCount(), 3u);
    EXPECT_TRUE(Near(Screen(*b, 22, 2), kBlueRgb)) << Screen(*b, 22, 2);

    // A page of another size than its index says is never read into the pictures' rectangles.
    for (int i = 0; i < 3; ++i) draw({"white"});
    EXPECT_TRUE(Near(Screen(*b, 2, 2), Rgba{0, 0, 0})) << Screen(*b, 2, 2);
    EXPECT_EQ(std::count_if(
                  log_.lines().begin(), log_.lines().end(),
                  [](const std::string& l) { return l.find("cannot load atlas page p3.png") != std::string::npos; }),
              1);
}

TEST_F(DesktopDrawTest, ScreenshotIsAPngOfTheFrame) {
    auto b = Backend();
    ASSERT_TRUE(b);
    DrawList list;
    b->Draw(list, Color(1, 0, 0));
    const auto file = dir_ / "shot.png";
    ASSERT_TRUE(b->SavePng(file));
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_FALSE(WriteRgbaPng(dir_ / "no_such_dir" / "x.png", 1, 1, {0, 0, 0, 0}));
}

TEST_F(DesktopDrawTest, APaintedPictureShowsItsPixelsAndEveryChangeOnTheNextFrame) {
    auto b = Backend();
    ASSERT_TRUE(b);
    auto canvas = std::make_shared<PixelImage>(20, 10, Argb(255, 0, 0));
    canvas->opaque = true;
    auto overlay = std::make_shared<PixelImage>(10, 10, Argb(0, 0, 0, 0));
    DrawList list;
    DrawItem item = Item(DrawKind::Pixels, {100, 100, 20, 10});
    item.pixels = canvas;
    list.Add(item);
    item = Item(DrawKind::Pixels, {200, 100, 10, 10});
    item.pixels = overlay;
    list.Add(item);
    b->Draw(list, kBlue);
    EXPECT_TRUE(Near(Screen(*b, 105, 109), kRed)) << Screen(*b, 105, 109);
    EXPECT_TRUE(Near(Screen(*b, 205, 105), kBlueRgb)) << "a clear overlay shows what lies under it";

    // The top row (the picture's row 0) turns green; the overlay's left half turns white.
    for (int x = 0; x < 20; ++x) canvas->row(0)[x] = Argb(0, 255, 0);
    canvas->MarkChanged({0, 0, 20, 1});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) overlay->row(y)[x] = Argb(255, 255, 255);
    overlay->MarkChanged({0, 0, 5, 10});
    b->Draw(list, kBlue);
    EXPECT_TRUE(Near(Screen(*b, 105, 109), kGreen)) << Screen(*b, 105, 109);
    EXPECT_TRUE(Near(Screen(*b, 105, 100), kRed)) << "rows not changed keep their pixels";
    EXPECT_TRUE(Near(Screen(*b, 202, 105), kWhite));
    EXPECT_TRUE(Near(Screen(*b, 207, 105), kBlueRgb));
}

}  // namespace
}  // namespace kp
