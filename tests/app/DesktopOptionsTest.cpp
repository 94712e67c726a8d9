// The desktop game's command line: every flag lands in its field; bad values are refused
// with a message instead of starting a game that ignores them.
#include <gtest/gtest.h>

#include "app/DesktopOptions.h"

namespace kp {
namespace {

TEST(DesktopOptionsTest, FlagsFillTheirFields) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(ParseDesktopOptions({"--fullscreen", "--data-dir", "d", "--seed", "42", "--ads", "off", "--remote-config",
                                     "http://127.0.0.1:1/c.json", "--script", "r.txt", "--screenshot", "s.png", "--after",
                                     "2.5", "--skip-launch-wait"},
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

    DesktopOptions recording;
    ASSERT_TRUE(ParseDesktopOptions({"--record", "session.txt"}, recording, error)) << error;
    EXPECT_EQ(recording.record, "session.txt");

    DesktopOptions defaults;
    ASSERT_TRUE(ParseDesktopOptions({}, defaults, error));
    EXPECT_EQ(defaults.seed, std::nullopt);
    EXPECT_EQ(defaults.ads, DesktopAds::Ready);
}

TEST(DesktopOptionsTest, BadValuesAreRefused) {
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
        std::string error;
        EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kp
