// Runs the real kidplay-bake on a tiny manifest and reads back what it wrote.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <png.h>
#include <nlohmann/json.hpp>

#include "content/baker/Baker.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The pictures cover a plain shape, a shape with a label, an emoji on a shape and a bare emoji,
// with the size written both as one number and as a pair. The sounds cover a note, speech, an
// effect and a melody. The tests below repeat these names and sizes and the count of four sounds,
// so a change here has to be made there too.
const char kTinyManifest[] = R"({"version":1,
 "pictures":[
  {"name":"star","size":64,"shape":{"kind":"star","fill":"#FFD600","outline":"#FF8F00","outline_width":4}},
  {"name":"key_7","size":[90,80],"shape":{"kind":"phone_key","fill":"#42A5F5","label":"7"}},
  {"name":"cow_button","size":120,"emoji":"🐮","shape":{"kind":"button","fill":"#FF5FA2","shadow":true}},
  {"name":"apple","size":[40,30],"emoji":"🍎"}],
 "sounds":[
  {"name":"c4","note":{"program":0,"key":60,"duration":0.3}},
  {"name":"one","speech":"one"},
  {"name":"pop","effect":"pop"},
  {"name":"tune","melody":{"program":10,"tempo":240,"notes":"C5:1 E5:1 G5+C6:1"}}]})";

// The exit code of the baker, or -1 if it could not be started or did not exit normally, together
// with the text it printed.
struct BakeResult {
    int status;
    std::string output;
};

BakeResult Bake(const fs::path& manifest, const fs::path& out) {
    // The paths are quoted so that a temporary folder with spaces stays one argument, and 2>&1
    // puts error messages into the same pipe, where the assertions can print them.
    std::string command = std::string("\"") + KP_BAKER_EXE + "\" --manifest \"" + manifest.string() + "\" --out \"" +
                          out.string() + "\" 2>&1";
    BakeResult run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe)) run.output += buffer.data();
    // pclose waits for the child and gives back a wait status, not the exit code, so it has to be
    // unpacked; a child ended by a signal has no exit code and is reported as -1.
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// A decoded picture, four bytes to the pixel with no padding between rows. A width of zero means
// that the file could not be read.
struct Page {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

Page ReadPng(const fs::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng checks the version before it does anything else with a png_image, so it must be set
    // after the memset and before the read begins.
    image.version = PNG_IMAGE_VERSION;
    Page page;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return page;
    // The format has to be chosen before PNG_IMAGE_SIZE is used, because the buffer size follows
    // from it: a 10 by 10 picture needs 400 bytes as RGBA.
    image.format = PNG_FORMAT_RGBA;
    page.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows. On failure a fresh Page is returned, so the
    // caller sees width 0 and not a half-filled buffer.
    if (!png_image_finish_read(&image, nullptr, page.rgba.data(), 0, nullptr)) return Page{};
    page.width = int(image.width), page.height = int(image.height);
    return page;
}

// Puts four bytes together, lowest first, whatever the byte order of the machine. The step through
// uint8_t matters where char is signed: the byte 0x80 would otherwise widen to 0xFFFFFF80 and
// spoil the upper bytes. The caller must make sure that at + 3 is inside the buffer.
std::uint32_t Le32(const std::vector<char>& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t Le16(const std::vector<char>& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

class BakeRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("kidplay-bake-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run with the same process id may have left, since old
        // output could make a bake look up to date.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        manifest_ = dir_ / "manifest.json";
        // The temporary stream closes at the end of this statement, so the manifest is fully on
        // disk before a baker opens it.
        std::ofstream(manifest_) << kTinyManifest;
        // Only the path is set here; the folder itself is left for the baker to create.
        out_ = dir_ / "assets";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_, manifest_, out_;
};

TEST_F(BakeRun, AtlasRectanglesHoldTheirPicturesInsideThePage) {
    BakeResult run = Bake(manifest_, out_);
    ASSERT_EQ(run.status, 0) << run.output;
    json atlas = ReadJson(out_ / "atlas.json");
    // Only the first page is read below, so the pictures must all fit on one.
    ASSERT_EQ(atlas["pages"].size(), 1u);
    Page page = ReadPng(out_ / atlas["pages"][0]["file"].get<std::string>());
    // Catches a PNG that could not be read, which ReadPng reports as width 0.
    ASSERT_GT(page.width, 0);
    EXPECT_EQ(page.width, atlas["pages"][0]["width"].get<int>());
    EXPECT_EQ(page.height, atlas["pages"][0]["height"].get<int>());

    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"star", {64, 64}}, {"key_7", {90, 80}}, {"cow_button", {120, 120}}, {"apple", {40, 30}}};
    std::vector<std::array<int, 4>> rects;
    for (auto [name, size] : sizes) {
        const json& r = atlas["pictures"].at(name);
        int x = r["x"], y = r["y"], w = r["w"], h = r["h"];
        EXPECT_EQ(w, size.first) << name;
        EXPECT_EQ(h, size.second) << name;
        // This has to be an ASSERT: the loop below indexes the page with these numbers and would
        // read outside the buffer if the rectangle stuck out.
        ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= page.width && y + h <= page.height) << name;
        // Counts pixels more than half opaque, alpha being the fourth byte of each. The star, at
        // 64 by 64, needs more than 4096 / 5 = 819 of them, which an empty or misplaced rectangle
        // would not reach.
        int opaque = 0;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px) opaque += page.rgba[(std::size_t(py) * page.width + px) * 4 + 3] > 128;
        EXPECT_GT(opaque, w * h / 5) << name << " is mostly empty";
        // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
        // neighbours may touch: one covering x 0 to 64 and one starting at x 64 pass.
        for (const auto& other : rects)
            EXPECT_FALSE(x < other[0] + other[2] && other[0] < x + w && y < other[1] + other[3] && other[1] < y + h)
                << name << " overlaps another picture";
        rects.push_back({x, y, w, h});
    }
}

// Reads the header at fixed offsets, which holds only for the plain layout of a 16-byte fmt chunk
// directly followed by data; the tag checks at 8 and 36 confirm that layout.
TEST_F(BakeRun, EverySoundIsANonSilentPcmWaveMatchingItsIndex) {
    BakeResult run = Bake(manifest_, out_);
    ASSERT_EQ(run.status, 0) << run.output;
    json sounds = ReadJson(out_ / "sounds.json")["sounds"];
    ASSERT_EQ(sounds.size(), 4u);
    for (auto& [name, info] : sounds.items()) {
        std::ifstream in(out_ / info["file"].get<std::string>(), std::ios::binary);
        std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The header takes 44 bytes, so a longer file has at least some sample data, and the fixed
        // offsets below stay inside the buffer.
        ASSERT_GT(b.size(), 44u) << name;
        EXPECT_EQ(std::string(b.data(), 4), "RIFF") << name;
        EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ") << name;
        // The RIFF size leaves out the tag and the size field itself, eight bytes together.
        EXPECT_EQ(Le32(b, 4), b.size() - 8) << name;
        EXPECT_EQ(Le16(b, 20), 1) << name;   // PCM
        EXPECT_EQ(Le16(b, 34), 16) << name;  // bits
        int channels = Le16(b, 22);
        EXPECT_EQ(channels, info["channels"].get<int>()) << name;
        EXPECT_EQ(int(Le32(b, 24)), info["sample_rate"].get<int>()) << name;
        EXPECT_EQ(std::string(b.data() + 36, 4), "data") << name;
        std::uint32_t bytes = Le32(b, 40);
        ASSERT_EQ(bytes, b.size() - 44) << name;
        // A frame is one 16-bit sample for each channel, so 400 bytes of stereo make 400 / (2 * 2)
        // = 100 frames.
        EXPECT_EQ(long(bytes / (2u * unsigned(channels))), info["frames"].get<long>()) << name;
        int peak = 0;
        // The cast to int16_t brings back the sign that Le16 drops, and widening to int before abs
        // keeps -32768 from overflowing.
        for (std::size_t i = 44; i + 1 < b.size(); i += 2)
            peak = std::max(peak, std::abs(int(std::int16_t(Le16(b, i)))));
        EXPECT_GT(peak, 3000) << name << " is (nearly) silent";  // levelled by loudness, not by peak
    }
}

TEST_F(BakeRun, SecondRunIsUpToDateAndRewritesNothing) {
    ASSERT_EQ(Bake(manifest_, out_).status, 0);
    // One file from each half of the bake stands for the rest: the atlas for pictures, a clip for
    // sounds.
    auto atlasTime = fs::last_write_time(out_ / "atlas.png");
    auto soundTime = fs::last_write_time(out_ / "sounds" / "pop.wav");
    BakeResult again = Bake(manifest_, out_);
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.output.find("assets up to date"), std::string::npos) << again.output;
    EXPECT_EQ(fs::last_write_time(out_ / "atlas.png"), atlasTime);
    EXPECT_EQ(fs::last_write_time(out_ / "sounds" / "pop.wav"), soundTime);

    // A changed manifest bakes again, and drops the clip it no longer lists.
    std::string text = kTinyManifest;
    // The comma after the entry goes with it, or the list would no longer be valid JSON. The text
    // must match the entry in kTinyManifest exactly, because find returns npos otherwise and
    // replace throws.
    text.replace(text.find(R"({"name":"pop","effect":"pop"},)"), std::strlen(R"({"name":"pop","effect":"pop"},)"), "");
    std::ofstream(manifest_) << text;
    BakeResult changed = Bake(manifest_, out_);
    EXPECT_EQ(changed.status, 0) << changed.output;
    EXPECT_EQ(changed.output.find("assets up to date"), std::string::npos);
    EXPECT_FALSE(fs::exists(out_ / "sounds" / "pop.wav"));
}

TEST_F(BakeRun, MissingSoundfontOrFontFailsNamingThePackage) {
    // The flag chooses the half that is baked, sounds if true and pictures if false, and the text
    // is the package the error message has to name.
    const std::pair<bool, const char*> cases[] = {{true, "fluid-soundfont-gm"}, {false, "fonts-noto-color-emoji"}};
    for (auto [soundsOnly, package] : cases) {
        // Calls the baker in this process and not through the executable, so that the soundfont
        // and font paths can be pointed at files that do not exist.
        kp::bake::BakeOptions options;
        options.manifestPath = manifest_.string();
        options.outDir = out_.string();
        // Just one half is switched on. Both files are missing in both cases, so with both halves
        // on the message could name the other package.
        options.pictures = !soundsOnly;
        options.sounds = soundsOnly;
        options.soundfont = (dir_ / "none.sf2").string();
        options.emojiFont = (dir_ / "none.ttf").string();
        ::testing::internal::CaptureStderr();
        int status = kp::bake::Baker::Run(options);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << package;
        EXPECT_NE(err.find(package), std::string::npos) << err;
        // A failed bake must not leave a stamp behind. Both cases use the same output folder, so
        // the second check covers them together.
        EXPECT_FALSE(fs::exists(out_ / "stamp")) << package;
    }
}

}  // namespace
