/*
 * Loads sprite indexes from JSON files in a temporary folder and checks which pictures can be
 * looked up afterwards. Single bad entries are dropped with a log line, while an index that is
 * broken as a whole fails the load and empties the library. The last test covers the shared
 * current library, which falls back to an empty one when none is set.
 */
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestWorld.h"

namespace kp {
namespace {

namespace fs = std::filesystem;

class SpriteLibraryTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting each other's index.
    SpriteLibraryTest() : dir(fs::temp_directory_path() / ("kp_sprites_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~SpriteLibraryTest() override {
        // The error_code form does not throw on a filesystem error, which matters because an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(dir, ec);
        SpriteLibrary::SetCurrent(nullptr);
    }
    fs::path Write(const std::string& text) {
        const fs::path file = dir / "atlas.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path goes to Load.
        std::ofstream(file) << text;
        return file;
    }
    fs::path dir;
    test::LogCapture log;
};

TEST_F(SpriteLibraryTest, ReadsTheBakersIndexAndSkipsBadEntries) {
    SpriteLibrary lib;
    ASSERT_TRUE(lib.Load(Write(R"({
        "pages": [{"file": "atlas.png", "width": 256, "height": 128},
                  {"file": "../outside.png", "width": 64, "height": 64},
                  {"file": "atlas_2.png", "width": 64, "height": 64}],
        "pictures": {
            "menu_phone": {"page": 0, "x": 10, "y": 20, "w": 240, "h": 100},
            "second":     {"page": 2, "x": 0, "y": 0, "w": 64, "h": 64},
            "on_bad_page": {"page": 1, "x": 0, "y": 0, "w": 8, "h": 8},
            "no_page":    {"page": 3, "x": 0, "y": 0, "w": 8, "h": 8},
            "too_wide":   {"page": 0, "x": 200, "y": 0, "w": 100, "h": 8},
            "huge":       {"page": 0, "x": 2147483647, "y": 0, "w": 2147483647, "h": 8},
            "text_w":     {"page": 0, "x": 0, "y": 0, "w": "8", "h": 8},
            "not_object": 5
        }})")));
    // Two of eight entries survive. For example, "too_wide" ends at 200 + 100 = 300 on a page 256
    // wide, and "no_page" asks for index 3 where the last is 2. In "huge", x + w would overflow a
    // 32-bit int, so the range test must not rely on that sum.
    EXPECT_EQ(lib.size(), 2u);
    ASSERT_EQ(lib.pages().size(), 3u);
    EXPECT_EQ(lib.pages()[0].file, "atlas.png");
    EXPECT_EQ(lib.pages()[1].width, 0);  // the escaping page keeps its slot but holds nothing
    EXPECT_EQ(lib.folder(), dir);

    const SpriteLibrary::Picture* p = lib.Find("menu_phone");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->page, 0);
    EXPECT_EQ(p->x, 10);
    EXPECT_EQ(p->y, 20);
    EXPECT_EQ(lib.PixelSize("menu_phone"), (Vector2{240, 100}));
    EXPECT_EQ(lib.NativeSize("menu_phone"), (Vector2{2.4f, 1.f}));
    // Works because the rejected page 1 still takes up an index; removing it would shift this
    // picture onto the wrong page.
    EXPECT_EQ(lib.Find("second")->page, 2);
    for (const char* bad : {"on_bad_page", "no_page", "too_wide", "huge", "text_w", "not_object"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(lib.Has(bad));
    }
    EXPECT_TRUE(log.Contains("atlas page 1 is malformed"));
    EXPECT_TRUE(log.Contains("atlas picture entry is malformed: text_w"));
}

TEST_F(SpriteLibraryTest, BadIndexIsLoggedAndLeavesTheLibraryEmpty) {
    const struct {
        const char* name;
        const char* text;  // nullptr: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"not json", "{pages: oops"},
        {"array", "[1, 2]"},
        {"no pictures", R"({"pages": []})"},
        {"pages not an array", R"({"pages": {}, "pictures": {}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteLibrary lib;
        // Filled beforehand to show that a failed load also drops what the library held before.
        lib.AddPage({"old.png", 8, 8});
        lib.Add("old", {0, 0, 0, 8, 8});
        log.Clear();
        // Write uses another file name, so "absent.json" does not exist even after earlier cases
        // have written theirs.
        const fs::path file = c.text ? Write(c.text) : dir / "absent.json";
        EXPECT_FALSE(lib.Load(file));
        EXPECT_EQ(lib.size(), 0u);
        EXPECT_TRUE(lib.pages().empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(SpriteLibraryTest, UnknownNameIsLoggedOnceAndCurrentIsNeverNull) {
    EXPECT_EQ(SpriteLibrary::Current().size(), 0u);
    EXPECT_EQ(SpriteLibrary::Current().NativeSize("cat"), (Vector2{0, 0}));
    EXPECT_EQ(SpriteLibrary::Current().PixelSize("cat"), (Vector2{0, 0}));
    // Both size lookups above miss the same name, yet one line is logged. A sprite drawn each
    // frame with a wrong name therefore does not flood the log.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("sprite not found: cat"));

    auto lib = std::make_shared<SpriteLibrary>();
    lib->AddPage({"atlas.png", 64, 64});
    EXPECT_TRUE(lib->Add("cat", {0, 0, 0, 50, 25}));
    SpriteLibrary::SetCurrent(lib);
    EXPECT_EQ(SpriteLibrary::Current().NativeSize("cat"), (Vector2{0.5f, 0.25f}));
    SpriteLibrary::SetCurrent(nullptr);
    EXPECT_FALSE(SpriteLibrary::Current().Has("cat"));
}

}  // namespace
}  // namespace kp
