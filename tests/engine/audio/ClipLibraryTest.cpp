/*
 * Checks how ClipLibrary fills itself from a folder whose sounds.json maps names to WAV files, and
 * how it answers for names it lacks. Each test gets a fresh folder, writes files and an index into
 * it, then calls LoadFolder and compares the number of clips loaded, the clips themselves and the
 * log lines.
 */
#include "engine/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "AudioTestSupport.h"

namespace kp {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono WAV of `frames` silent frames.
std::string SilentWav(int frames, int rate) {
    auto u16 = [](std::string& s, unsigned v) {
        s += char(v & 0xFF);
        s += char((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](std::string& s, unsigned v) {
        u16(s, v & 0xFFFF);
        u16(s, v >> 16);
    };
    std::string b = "RIFF";
    // 100 frames give 200 data bytes, a RIFF size of 236 and a file of 244 bytes.
    u32(b, 36 + frames * 2);
    b += "WAVEfmt ";
    u32(b, 16);
    u16(b, 1);
    u16(b, 1);
    u32(b, rate);
    u32(b, rate * 2);
    u16(b, 2);
    u16(b, 16);
    b += "data";
    u32(b, frames * 2);
    b += std::string(static_cast<std::size_t>(frames) * 2, '\0');
    return b;
}

class ClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running at the same time do not share a
        // folder; clearing it first removes leftovers of an aborted run.
        dir_ = fs::path(::testing::TempDir()) /
               ("kp_clips_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sfx");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Creates no folders, so the target's folder must exist already. The path is not checked,
    // which lets a test write beside dir_ with "..".
    void Write(const fs::path& rel, const std::string& bytes) { std::ofstream(dir_ / rel, std::ios::binary) << bytes; }
    fs::path dir_;
};

TEST_F(ClipLibraryTest, LoadsIndexedClipsAndSkipsBadEntries) {
    Write("sfx/bell.wav", SilentWav(100, 22050));
    Write("drum.wav", SilentWav(50, 44100));
    Write("broken.wav", "RIFF....WAVE");
    fs::create_directories(dir_.parent_path() / "outside");
    // A valid WAV that does exist, so only the check on the folder can keep the entry "escape"
    // out.
    Write("../outside/secret.wav", SilentWav(10, 22050));
    Write("sounds.json", R"({"sounds": {
        "bell": {"file": "sfx/bell.wav", "sample_rate": 22050, "channels": 1, "frames": 100, "seconds": 0.0045},
        "drum": {"file": "drum.wav", "sample_rate": 22050, "channels": 1, "frames": 50},
        "broken": {"file": "broken.wav"},
        "escape": {"file": "../outside/secret.wav"},
        "absolute": {"file": "/etc/hostname"},
        "nofile": {"rate": 22050},
        "gone": {"file": "gone.wav"},
        "notanobject": 7
    }})");
    // Two of the eight entries load. The two "outside its folder" lines belong to "escape" and
    // "absolute", and the one "disagrees" line to drum, indexed at 22050 Hz but stored at 44100.
    audiotest::LogCounter log;
    ClipLibrary lib;
    EXPECT_EQ(lib.LoadFolder(dir_), 2);
    ASSERT_TRUE(lib.Get("bell"));
    EXPECT_EQ(lib.Get("bell")->frames(), 100);
    ASSERT_TRUE(lib.Get("drum"));
    EXPECT_EQ(lib.Get("drum")->sampleRate(), 44100);  // the file wins over a wrong index
    EXPECT_EQ(log.Count("disagrees"), 1);
    EXPECT_EQ(log.Count("outside its folder"), 2);
    for (const char* name : {"broken", "escape", "absolute", "nofile", "gone", "notanobject"})
        EXPECT_FALSE(lib.Has(name)) << name;
    // TearDown removes only dir_, and this folder lies next to it.
    fs::remove_all(dir_.parent_path() / "outside");
}

TEST_F(ClipLibraryTest, MissingNameIsNullAndLoggedOncePerName) {
    ClipLibrary lib;
    lib.Add(audiotest::ConstantClip("tone", 0.1f, 8));
    audiotest::LogCounter log;
    EXPECT_EQ(lib.Get("nope"), nullptr);
    EXPECT_EQ(lib.Get("nope"), nullptr);
    EXPECT_EQ(lib.Get("other"), nullptr);
    EXPECT_TRUE(lib.Get("tone"));
    EXPECT_EQ(log.Count("audio clip not found: nope"), 1);
    EXPECT_EQ(log.Count("audio clip not found: other"), 1);
}

// Four ways to fail: no index, broken JSON, a top-level array, and "sounds" as an array. Each must
// load nothing and add exactly one log line, hence four in all.
TEST_F(ClipLibraryTest, UnreadableIndexLoadsNothing) {
    ClipLibrary lib;
    audiotest::LogCounter log;
    EXPECT_EQ(lib.LoadFolder(dir_), 0);  // no sounds.json yet
    Write("sounds.json", "{ not json");
    EXPECT_EQ(lib.LoadFolder(dir_), 0);
    Write("sounds.json", "[1, 2]");
    EXPECT_EQ(lib.LoadFolder(dir_), 0);
    Write("sounds.json", R"({"sounds": []})");
    EXPECT_EQ(lib.LoadFolder(dir_), 0);
    EXPECT_EQ(log.lines.size(), 4u);
}

// Songs stay in their files: the library holds the samples of short clips only.
TEST_F(ClipLibraryTest, ClipsLongerThanTenSecondsAreStreamed) {
    // At 1000 Hz these last 11 s and 9 s, one on each side of the limit. The short one holds 9000
    // samples of 2 bytes, 18000 in all, while the long one holds none yet still knows its frame
    // count.
    Write("long.wav", SilentWav(11000, 1000));
    Write("short.wav", SilentWav(9000, 1000));
    Write("sounds.json", R"({"sounds": {"long": {"file": "long.wav"}, "short": {"file": "short.wav"}}})");
    ClipLibrary lib;
    EXPECT_EQ(lib.LoadFolder(dir_), 2);
    ASSERT_TRUE(lib.Has("long") && lib.Has("short"));
    EXPECT_TRUE(lib.Get("long")->streamed());
    EXPECT_EQ(lib.Get("long")->heldBytes(), 0u);
    EXPECT_EQ(lib.Get("long")->frames(), 11000);
    EXPECT_FALSE(lib.Get("short")->streamed());
    EXPECT_EQ(lib.Get("short")->heldBytes(), 18000u);
}

}  // namespace
}  // namespace kp
