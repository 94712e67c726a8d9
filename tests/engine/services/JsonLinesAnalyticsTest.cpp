/*
 * Logs events to temporary files and reads them back as lines to check the format, the turnover at
 * a size limit, escaping and the behaviour when the file cannot be opened. Since the files outlive
 * a run and the logger appends, the tests that count lines first remove what an earlier run left.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace kp {
namespace {

// A file that cannot be opened gives no lines, so callers check the count before they index.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalytics, AppendsOneLinePerEventAcrossInstancesInParameterOrder) {
    std::string path = ::testing::TempDir() + "kp_analytics_append.jsonl";
    std::remove(path.c_str());
    // Each unnamed logger is gone by the end of its statement, so the second one has to append to
    // a file it did not create.
    JsonLinesAnalytics(path).LogEvent("mini_game", {{"action_name", "Game_Ninja"}});
    JsonLinesAnalytics(path).LogEvent(
        "ads_impress", {{"action_name", "force_ads"}, {"status_Ad_position", "start_app"}, {"status_Ads", "Fail"}});
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"mini_game","params":[["action_name","Game_Ninja"]]})");
    EXPECT_EQ(lines[1],
              R"({"event":"ads_impress","params":[["action_name","force_ads"],["status_Ad_position","start_app"],)"
              R"(["status_Ads","Fail"]]})");
}

// Across starts too: the size at which the file turns over counts what earlier runs wrote.
TEST(JsonLinesAnalytics, TheFileTurnsOverAtItsLimitKeepingOneOldFile) {
    const std::string path = ::testing::TempDir() + "kp_analytics_rotate.jsonl";
    std::remove(path.c_str());
    std::remove((path + ".1").c_str());
    const std::string line = R"({"event":"mini_game","params":[["action_name","Game_Ninja"]]})";
    // Room for exactly ten lines, each counted with its newline.
    const std::size_t limit = 10 * (line.size() + 1);
    for (int run = 0; run < 5; ++run) {
        JsonLinesAnalytics analytics(path, limit);
        // Seven events a run put the first turnover between events 10 and 11, in the middle of the
        // second run. A size counted from zero at each start would never reach ten.
        for (int i = 0; i < 7; ++i) analytics.LogEvent("mini_game", {{"action_name", "Game_Ninja"}});
    }
    // 35 events: three files of ten were filled, the last two went to the current file.
    EXPECT_EQ(ReadLines(path).size(), 5u);
    // 35 events are three full tens and five more. The old file holds events 21 to 30, each
    // turnover having replaced the one before.
    EXPECT_EQ(ReadLines(path + ".1").size(), 10u);
    EXPECT_EQ(ReadLines(path + ".1").front(), line);
    EXPECT_FALSE(std::ifstream(path + ".2").good());
}

TEST(JsonLinesAnalytics, ValuesThatNeedEscapingStayOnOneLineAndReadBack) {
    std::string path = ::testing::TempDir() + "kp_analytics_escape.jsonl";
    std::remove(path.c_str());
    const std::string values[] = {"say \"hi\"", "two\nlines", "back\\slash", "tab\there", "caf\xc3\xa9"};
    JsonLinesAnalytics analytics(path);
    for (const auto& value : values) analytics.LogEvent("e", {{"v", value}});
    analytics.LogEvent("e", {{"v", "bad \xff utf8"}});
    auto lines = ReadLines(path);
    // One line per value plus the invalid one; a raw newline in "two\nlines" would make one more.
    ASSERT_EQ(lines.size(), std::size(values) + 1);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(nlohmann::json::parse(lines[i])["params"][0][1], values[i]);
    }
    EXPECT_TRUE(nlohmann::json::accept(lines.back())) << "invalid UTF-8 is replaced, not thrown";
}

TEST(JsonLinesAnalytics, AFileThatCannotBeOpenedIsLoggedOnceAndEventsDropped) {
    std::vector<std::string> logged;
    auto previous = Debug::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    {
        JsonLinesAnalytics analytics(::testing::TempDir() + "no_such_folder/analytics.jsonl");
        analytics.LogEvent("mini_game", {{"action_name", "Game_Draw"}});
        analytics.LogEvent("mini_game", {{"action_name", "Game_Draw"}});
    }
    // The sink writes to a local vector, so the previous one must be back before the test returns.
    Debug::SetSink(std::move(previous));
    EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
}  // namespace kp
