/*
 * Checks which folder is chosen for the game's data and that only one holder can have it. The
 * choice is a table of cases run through DataDir::Resolve with an environment lookup passed in, so
 * the table does not depend on the machine's own variables; a separate test sets a real one. The
 * lock test needs its order: take the folder, be refused, release it, take it again.
 */
#include "engine/storage/DataDir.h"
#include "engine/storage/DataDirLock.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/storage/StorageTestHelpers.h"

namespace kp {
namespace {

// env lists just the variables that are set for the case. A name left out reads as unset, while a
// name mapped to an empty string is set but empty, and the table tests both.
struct DataDirCase {
    const char* name;
    std::optional<std::string> flag;
    std::map<std::string, std::string> env;
    std::string expected;
};

const DataDirCase kCases[] = {
    {"flag wins", "/flag", {{"KIDPLAY_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/flag"},
    {"relative flag kept", "saves", {{"HOME", "/home/a"}}, "saves"},
    {"environment setting", std::nullopt, {{"KIDPLAY_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/env"},
    {"empty flag is unset", "", {{"KIDPLAY_DATA_DIR", "/env"}}, "/env"},
    {"xdg data home", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/xdg/kidplay"},
    {"empty environment is unset", std::nullopt, {{"KIDPLAY_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/kidplay"},
    {"relative xdg ignored",
     std::nullopt,
     {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/a"}},
     "/home/a/.local/share/kidplay"},
    {"home", std::nullopt, {{"HOME", "/home/a"}}, "/home/a/.local/share/kidplay"},
    {"nothing set", std::nullopt, {}, ".kidplay"},
};

TEST(DataDirTest, FirstSetSourceWins) {
    for (const DataDirCase& c : kCases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        const auto env = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(DataDir::Resolve(c.flag, env), std::filesystem::path(c.expected));
        // The last case alone ends at the bare fallback, and there the missing HOME must be logged
        // exactly once.
        if (c.expected == ".kidplay") {
            EXPECT_EQ(log.Count("HOME is not set"), 1);
        }
    }
}

TEST(DataDirTest, ReadsTheProcessEnvironment) {
    setenv("KIDPLAY_DATA_DIR", "/from/process", 1);
    EXPECT_EQ(DataDir::Resolve(std::nullopt), std::filesystem::path("/from/process"));
    // The variable belongs to the whole process, so it is removed before other tests run in it.
    unsetenv("KIDPLAY_DATA_DIR");
}

TEST(DataDirLockTest, OneHolderAtATimeAndTheFolderIsFreeAgainAfterIt) {
    test::TempDir dir;
    // Neither level exists yet, so Acquire has to create both before it can place its file.
    const auto folder = dir.Path() / "new" / "kidplay";
    std::string error;
    auto first = DataDirLock::Acquire(folder, error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_TRUE(std::filesystem::exists(folder / DataDirLock::kFileName));
    auto second = DataDirLock::Acquire(folder, error);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(error.find("another copy of kidplay is already using the data folder"), std::string::npos) << error;
    // Dropping the pointer gives the folder up; without it the last Acquire would be refused like
    // the second.
    first.reset();
    EXPECT_NE(DataDirLock::Acquire(folder, error), nullptr);
}

}  // namespace
}  // namespace kp
