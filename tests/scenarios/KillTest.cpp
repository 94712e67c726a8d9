// The runner killed (SIGKILL) at random moments of a run that writes settings, again and again on
// one data folder: after every kill the file passes SQLite's integrity check and holds every value
// the trace reported as stored before the kill, no start sets the file aside, and a last run reads
// them all back. With synchronous=NORMAL a killed process loses nothing; only a power cut may.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace kp::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Values = std::map<std::string, Json>;

// Starts the runner on script and returns its trace up to the kill (after `killAfter`, or at its
// own end if that comes first).
std::string RunAndKill(const fs::path& dataDir, const fs::path& assets, const fs::path& script,
                       std::chrono::milliseconds killAfter, bool& killed) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(KP_RUNNER_BINARY, KP_RUNNER_BINARY, "--data-dir", dataDir.c_str(), "--assets", assets.c_str(),
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string trace;
    const auto deadline = std::chrono::steady_clock::now() + killAfter;
    killed = false;
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd wait{out[0], POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        trace.append(buffer, static_cast<std::size_t>(got));
    }
    // What the runner wrote before it died is still in the pipe.
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        trace.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return trace;
}

// The "kill_" settings the trace reported as stored, and whether any line set the file aside.
Values Reported(const std::string& trace, bool& setAside) {
    Values values;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (!j.is_object()) continue;  // the last line may be cut by the kill
        if (j.value("kind", "") == "log" && j.value("text", "").find("unusable") != std::string::npos) setAside = true;
        if (j.value("kind", "") == "setting" && j.value("key", "").starts_with("kill_") && j.contains("value"))
            values[j["key"]] = j["value"];
    }
    return values;
}

// Reads the file the way a later start does and runs the integrity check.
bool ReadFile(const fs::path& db, Values& values, std::string& integrity) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (sqlite3_prepare_v2(raw, "SELECT key, kind, int_value, text_value FROM settings WHERE key LIKE 'kill_%'", -1,
                           &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (sqlite3_column_int(statement, 1) == 0)
                values[key] = sqlite3_column_int(statement, 2);
            else
                values[key] = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    return true;
}

// One round's script: a launch, then settings written frame after frame, with restarts (scene
// loads, so checkpoints and backups run too) along the way.
void WriteScript(const fs::path& path, int round) {
    std::ofstream script(path);
    script << "launch\n";
    for (int i = 0; i < 1500; ++i) {
        script << "set-int kill_" << round << "_" << i << " " << i << "\n";
        if (i % 7 == 0)
            script << "set-text kill_" << round << "_text_" << i << " round " << round << " line " << i << "\n";
        script << "frames 1\n";
        if (i % 90 == 89) script << "restart\n";
    }
}

TEST(KillTest, NoKillLosesAStoredValueOrDamagesTheFile) {
    const int rounds = std::getenv("KP_KILL_ROUNDS") ? std::atoi(std::getenv("KP_KILL_ROUNDS")) : 200;
    const fs::path dir = fs::temp_directory_path() / ("kp_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path data = dir / "data", assets = dir / "no-assets", script = dir / "script.txt";
    fs::create_directories(assets);
    std::mt19937 random(20240501);
    Values stored;
    int killed = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteScript(script, round);
        bool wasKilled = false, setAside = false;
        // Early kills land in the start (opening, checking, the first write), later ones in play.
        const auto after = std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 300)(random));
        const Values reported = Reported(RunAndKill(data, assets, script, after, wasKilled), setAside);
        killed += wasKilled ? 1 : 0;
        ASSERT_FALSE(setAside) << "a start after a kill set the file aside";
        if (!fs::exists(data / "settings.db")) {
            // Killed before the store made the file: then nothing can have been reported stored.
            ASSERT_TRUE(reported.empty());
            continue;
        }
        Values inFile;
        std::string integrity;
        ASSERT_TRUE(ReadFile(data / "settings.db", inFile, integrity));
        ASSERT_EQ(integrity, "ok");
        for (const auto& [key, value] : reported) {
            ASSERT_TRUE(inFile.count(key)) << key << " was reported stored but is not in the file";
            ASSERT_EQ(inFile[key], value) << key;
        }
        stored.insert(reported.begin(), reported.end());
    }
    EXPECT_GT(killed, rounds * 3 / 4) << "most rounds must end by the kill, not by the script";
    // The last start reads everything back through the store itself.
    std::ofstream(script) << "dump settings\n";
    bool wasKilled = false, setAside = false;
    const std::string trace = RunAndKill(data, assets, script, std::chrono::seconds(60), wasKilled);
    ASSERT_FALSE(wasKilled);
    Json dumped;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.value("kind", "") == "settings") dumped = j["values"];
    }
    ASSERT_TRUE(dumped.is_object()) << trace;
    for (const auto& [key, value] : stored) EXPECT_EQ(dumped.value(key, Json()), value) << key;
    (void)setAside;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kp::test
