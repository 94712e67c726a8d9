// The runner's own rules: every bad line ends the script with its error line and exit 2, and
// nothing a script or a stored value holds can stop the trace from being JSON.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/ScriptLine.h"
#include "app/ScriptRunner.h"
#include "engine/storage/DataDirLock.h"

namespace kp::test {
namespace {

struct RunResult {
    int status = 0;
    std::vector<nlohmann::json> lines;
};

// Runs a whole script in a fresh runner and parses its trace line by line. A line that isn't JSON
// fails the calling test but is still added, so the line count and the last line stay true to the
// trace.
RunResult RunScript(const std::string& script, RunnerOptions options = {}) {
    std::ostringstream trace;
    RunResult result;
    {
        // The runner must be gone before this returns: the stored-text test opens the same data
        // folder again straight away, first through SQLite and then with a second runner.
        ScriptRunner runner(options, trace);
        std::istringstream in(script);
        result.status = runner.Run(in);
    }
    std::istringstream out(trace.str());
    for (std::string line; std::getline(out, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
        result.lines.push_back(std::move(parsed));
    }
    return result;
}

// The error is only a part of the expected message, so the rest of its wording may change freely.
struct BadLine {
    const char* name;
    std::string line;
    const char* error;
};

// Several numbers sit just past a limit. A day is 86400 s, or 4320000 frames at 50 a second, so
// 4320001 is one too many. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, a valid
// count. 2147483648 is one more than the largest 32-bit int.
const BadLine kBadLines[] = {
    {"a text that is not UTF-8", "set-text time_start \xFF\xFE", "not UTF-8"},
    {"an unknown command holding a stray byte", "fo\xC3o", "not UTF-8"},
    {"a cut-off sequence in a number", "wait 1\xE2\x82", "not UTF-8"},
    {"an unknown command", "jump 3", "unknown command"},
    {"a wait past a day", "wait 42949673", "bad wait"},
    {"a wait past a day by a little", "wait 86400.1", "bad wait"},
    {"frames that wrap 32 bits", "frames 4294967297", "bad frame count"},
    {"frames past a day", "frames 4320001", "bad frame count"},
    {"a negative wait", "wait -1", "bad wait"},
    {"a wait that is not a number", "wait 1s", "bad wait"},
    {"an infinite wait", "wait inf", "bad wait"},
    {"an extra argument to wait", "wait 1 2", "too many arguments"},
    {"an extra argument to launch", "launch now", "too many arguments"},
    {"an extra argument to a one-word remote line", "remote unavailable 3", "too many arguments"},
    {"a remote value without its number", "remote ads_start", "too few arguments"},
    {"an extra argument to a touch", "touch down 1 2 3 4", "too many arguments"},
    {"a touch id that is not a number", "touch down 1 2 3x", "bad id"},
    {"a touch at no number", "touch down 1 nan", "usage: touch"},
    {"a seed that is negative", "seed -1", "bad seed"},
    {"a remote delay that is negative", "remote delay -2", "bad delay"},
    {"a trace of something unknown", "trace sound on", "unknown trace line"},
    {"set-int past 32 bits", "set-int a 2147483648", "bad integer"},
};

// A line may be refused at either of two stages. If the parser refuses it, the reason is already
// in error; if the parser accepts it, the line is run alone, without a launch, and the reason is
// taken from the last trace line.
TEST(ScriptRunnerTest, EveryBadLineIsRefusedWithItsReason) {
    for (const BadLine& c : kBadLines) {
        SCOPED_TRACE(c.name);
        std::string error;
        if (ScriptLine::Parse(c.line, error)) {
            // The rest are values only the running app can judge.
            const RunResult result = RunScript(c.line + "\n");
            EXPECT_EQ(result.status, 2);
            ASSERT_FALSE(result.lines.empty());
            // A missing text gives an empty string, which then fails the search below instead of
            // throwing.
            error = result.lines.back().value("text", "");
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ScriptRunnerTest, ABadLineEndsTheRunWithItsErrorLineAndExit2) {
    // One line for each kind of refusal: bad bytes, a value out of range and an extra argument.
    for (const std::string line : {"set-text time_start \xFF\xFE", "wait 42949673", "launch now"}) {
        SCOPED_TRACE(line);
        // The lines before the bad one do run, so a script isn't checked as a whole beforehand.
        // The final wait is there to show up in the time if the runner carried on.
        const RunResult result = RunScript("launch\nwait 0.1\n" + line + "\nwait 1\n");
        EXPECT_EQ(result.status, 2);
        ASSERT_FALSE(result.lines.empty());
        EXPECT_EQ(result.lines.back().value("kind", ""), "error") << result.lines.back().dump();
        // The clock stands at 0.1 from the first wait; had the last line run too, it would be past
        // 1. A missing time reads as 0 and fails as well.
        EXPECT_DOUBLE_EQ(result.lines.back().value("t", 0.0), 0.1) << "nothing ran after the bad line";
    }
}

// Pins how a good line is split. In the set-text case with a note, the arguments are k, a, b and
// c, while text keeps the inner spacing as "a b\t c" and drops the outer blanks and the comment. A
// wait of 0.01 s is half a frame and still counts as one. Comments and a bare carriage return
// parse to an empty command, not an error.
TEST(ScriptRunnerTest, TheLanguageKeepsItsGoodLines) {
    const struct {
        std::string line;
        std::string command;
        std::size_t args;
        std::int64_t frames;
        std::string text;
    } cases[] = {
        {"  wait 86400  # a day", "wait", 1, ScriptLine::kMaxFrames, ""},
        {"frames 4320000", "frames", 1, ScriptLine::kMaxFrames, ""},
        {"wait 0.01", "wait", 1, 1, ""},
        {"set-text k  a b\t c  # note", "set-text", 4, 0, "a b\t c"},
        {"set-text k", "set-text", 1, 0, ""},
        {"set-text k \xC3\xA9t\xC3\xA9", "set-text", 2, 0, "\xC3\xA9t\xC3\xA9"},
        {"call Game_Manager Btn_Number 3", "call", 3, 0, ""},
        {"# only a comment", "", 0, 0, ""},
        {"\r", "", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto parsed = ScriptLine::Parse(c.line, error);
        // Must be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->command, c.command);
        EXPECT_EQ(parsed->args.size(), c.args);
        EXPECT_EQ(parsed->frames, c.frames);
        EXPECT_EQ(parsed->text, c.text);
    }
}

// A damaged settings file may hand back any bytes; the app treats them as bad stored data.
TEST(ScriptRunnerTest, StoredTextThatIsNotUtf8IsBadStoredDataAndTheTraceStaysJson) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kp_runner_utf8_" + std::to_string(getpid()));
    fs::remove_all(dir);
    RunnerOptions options;
    options.dataDir = dir;
    // This first run creates the settings file and its table, which the inserts below rely on.
    ASSERT_EQ(RunScript("set-int Tutorial 1\n", options).status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").string().c_str(), &db), SQLITE_OK);
    // The cast from a blob puts raw bytes into a text column without any check of the encoding,
    // which a set-text line could not do because the parser refuses such bytes.
    const char* sql =
        "INSERT OR REPLACE INTO settings VALUES('unlock_minigame', 1, NULL, "
        "CAST(X'7B22756E6C6F636B223A5B747275652C747275652C66616C73652C747275652CFF5D7D' AS TEXT));"
        "INSERT OR REPLACE INTO settings VALUES('time_start', 1, NULL, CAST(X'32303234FE' AS TEXT));";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const RunResult result = RunScript(
        "ads rewarded available\nlaunch\nwait 8\ncall MenuDemoControl Btn_Firework\nreward\nwait 1\ndump settings\n",
        options);
    EXPECT_EQ(result.status, 0);
    ASSERT_FALSE(result.lines.empty());
    // The dump is the script's last command, so its line comes last in the trace. The reference
    // points into result, which has to stay alive while it is used.
    const nlohmann::json& values = result.lines.back()["values"];
    // The damaged original is kept under a second key, beside the repaired value.
    EXPECT_TRUE(values.contains("unlock_minigame_unreadable")) << values.dump();
    // The four readable entries survive the bad fifth one, and the fireworks unlock joins them.
    EXPECT_EQ(values.value("unlock_minigame", ""), R"({"unlock":[true,true,false,true,true,true,false]})");
    fs::remove_all(dir);
}

TEST(ScriptRunnerTest, ASecondRunnerOnTheSameDataFolderIsRefused) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kp_runner_lock_" + std::to_string(getpid()));
    std::string error;
    // The test itself holds the lock, so the refusal has to work between two holders in one
    // process too.
    auto held = DataDirLock::Acquire(dir, error);
    ASSERT_NE(held, nullptr) << error;
    RunnerOptions options;
    options.dataDir = dir;
    const RunResult result = RunScript("set-int a 1\n", options);
    EXPECT_EQ(result.status, 2);
    // Exactly one line means the script's own command left nothing in the trace; it also guards
    // the index below.
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(result.lines[0].value("kind", ""), "error");
    EXPECT_NE(result.lines[0].value("text", "").find("another copy"), std::string::npos) << result.lines[0].dump();
    // No settings file shows that the refusal came before a store was created there.
    EXPECT_FALSE(fs::exists(dir / "settings.db")) << "the folder was left alone";
    // Lets go of the lock before its folder is deleted.
    held.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kp::test
