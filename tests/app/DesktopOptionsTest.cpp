// The desktop game's command line: every flag lands in its field; bad values are refused
// with a message instead of starting a game that ignores them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/DesktopFiles.h"
#include "app/DesktopOptions.h"
#include "engine/core/Log.h"

namespace kp {
namespace {

// The flags given together here are ones the parser accepts side by side; --after is allowed
// because --screenshot is present.
TEST(DesktopOptionsTest, FlagsFillTheirFields) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(ParseDesktopOptions({"--fullscreen", "--data-dir", "d", "--seed", "42", "--ads", "off",
                                     "--remote-config", "http://127.0.0.1:1/c.json", "--script", "r.txt",
                                     "--screenshot", "s.png", "--after", "2.5", "--skip-launch-wait"},
                                    o, error))
        << error;
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.ads, DesktopAds::Off);
    EXPECT_EQ(o.remoteConfig, "http://127.0.0.1:1/c.json");
    EXPECT_EQ(o.script, "r.txt");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_DOUBLE_EQ(o.after, 2.5);
    EXPECT_TRUE(o.skipLaunchWait);
    EXPECT_FALSE(o.seed == std::nullopt);

    // Parsed on its own because --record is refused next to --script or --screenshot.
    DesktopOptions recording;
    ASSERT_TRUE(ParseDesktopOptions({"--record", "session.txt"}, recording, error)) << error;
    EXPECT_EQ(recording.record, "session.txt");

    DesktopOptions defaults;
    ASSERT_TRUE(ParseDesktopOptions({}, defaults, error));
    // An absent seed stays distinct from every number, 0 included.
    EXPECT_EQ(defaults.seed, std::nullopt);
    EXPECT_EQ(defaults.ads, DesktopAds::Ready);
}

// The --seed rows cover a sign, trailing letters after a valid start, and a number too long for 64
// bits. The --after rows carry --screenshot so that the value itself is refused, not the missing
// partner flag. "nan" needs its own row because it compares false with every bound, so a plain
// range test could let it through.
TEST(DesktopOptionsTest, BadValuesAreRefused) {
    // The message is only a fragment to look for, so the wording around it may change freely.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--seed"}, "needs a value"},
        {{"--seed", "-3"}, "whole number"},
        {{"--seed", "12abc"}, "whole number"},
        {{"--seed", "99999999999999999999999"}, "whole number"},
        {{"--ads", "maybe"}, "ready, unready or off"},
        {{"--screenshot", "a.png", "--after", "-1"}, "seconds"},
        {{"--screenshot", "a.png", "--after", "nan"}, "seconds"},
        {{"--screenshot", "a.png", "--after", "1e9"}, "seconds"},
        {{"--script", "a", "--record", "b"}, "cannot be combined"},
        {{"--screenshot", "a.png", "--record", "b"}, "cannot be combined"},
        {{"--after", "3"}, "belongs to --screenshot"},
        {{"--window"}, "unknown argument"},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        // Fresh for each row, so an earlier row's message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kp

namespace kp {
namespace {

// Content is looked for where a flag or KIDPLAY_ASSETS names it, else next to the binary (an
// installed game), else in the build tree; a named folder without content is not passed over.
TEST(DesktopFilesTest, ContentIsFoundWhereTheInstallOrTheUserPutIt) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("kp_assets_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path installed = root / "prefix" / "share" / "kidplay", build = root / "build", empty = root / "empty";
    for (const fs::path& d : {installed, build, empty}) fs::create_directories(d);
    // The atlas.json file is what makes a folder count as content here; the empty folder gets
    // none.
    for (const fs::path& d : {installed, build}) std::ofstream(d / "atlas.json") << "{}";
    const fs::path bin = root / "prefix" / "bin";
    // The environment is passed in as a function, so a KIDPLAY_ASSETS set on the machine cannot
    // change the result.
    auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    auto envAt = [&](const fs::path& p) {
        // The path is captured by value because the returned function outlives the parameter p.
        return [p](const char* n) -> std::optional<std::string> {
            return std::string(n) == "KIDPLAY_ASSETS" ? std::optional<std::string>(p.string()) : std::nullopt;
        };
    };
    // From prefix/bin the installed content is reached at ../share/kidplay.
    EXPECT_EQ(FindAssets(std::nullopt, none, bin, build).found, installed) << "installed first";
    EXPECT_EQ(FindAssets(std::nullopt, none, root / "elsewhere", build).found, build) << "then the build tree";
    EXPECT_EQ(FindAssets(build.string(), envAt(installed), bin, build).found, build) << "the flag wins";
    // The installed folder is given as the build tree too, so only the environment can lead to the
    // build folder.
    EXPECT_EQ(FindAssets(std::nullopt, envAt(build), bin, installed).found, build) << "then the environment";
    // Both fallbacks hold content, yet the single tried entry shows that neither was looked at.
    const AssetSearch missing = FindAssets(empty.string(), none, bin, build);
    EXPECT_FALSE(missing.found) << "a named folder without content is an error, not a fallback";
    ASSERT_EQ(missing.tried.size(), 1u);
    const AssetSearch nowhere = FindAssets(std::nullopt, none, root / "elsewhere", empty);
    EXPECT_FALSE(nowhere.found);
    EXPECT_EQ(nowhere.tried.size(), 2u) << "both folders named in the message";

    // The debug log goes to kidplay.log in the data folder, afresh each run.
    {
        std::ofstream(root / "kidplay.log") << "an older run\n";
        // The log lives only inside this block, so it is closed before the file is read back.
        DesktopLog log(root, false);
        Debug::Log("a line of this run");
    }
    std::ifstream in(root / "kidplay.log");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Comparing the whole text catches both a kept older line and anything added around the new
    // one.
    EXPECT_EQ(text, "a line of this run\n");
    fs::remove_all(root);
}

}  // namespace
}  // namespace kp
