// The seeded monkey through the runner: a few thousand events across every scene of the build
// list (kidplay-run --monkey runs it for as long as one likes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/Monkey.h"
#include "content/Minigames.h"

namespace kp::test {
namespace {

TEST(MonkeyTest, ThousandsOfEventsFindNothingAndReachEveryScene) {
    MonkeyOptions options;
    options.seed = std::getenv("KP_MONKEY_SEED") ? std::strtoull(std::getenv("KP_MONKEY_SEED"), nullptr, 10) : 7;
    options.events = std::getenv("KP_MONKEY_EVENTS") ? std::atoll(std::getenv("KP_MONKEY_EVENTS")) : 3000;
    const MonkeyReport report = Monkey::Run(options);
    std::string replay;
    const std::size_t from = report.script.size() > 40 ? report.script.size() - 40 : 0;
    for (std::size_t i = from; i < report.script.size(); ++i) replay += report.script[i] + "\n";
    for (const std::string& finding : report.findings) ADD_FAILURE() << finding << "\nthe last lines:\n" << replay;
    EXPECT_EQ(report.events, options.events);
    for (const auto& entry : content::Minigames())
        EXPECT_NE(std::find(report.scenes.begin(), report.scenes.end(), entry.scene), report.scenes.end())
            << entry.scene << " never loaded";
    std::cout << "monkey: seed " << options.seed << ", " << report.events << " events, " << report.frames << " frames, "
              << report.traceLines << " trace lines, " << report.scenes.size() << " scenes\n";
}

}  // namespace
}  // namespace kp::test
