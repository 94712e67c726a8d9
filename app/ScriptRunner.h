// app: the scenario runner. Runs the app headless at 50 frames per second of simulated time
// from a script and writes a trace of what the app did, one JSON object per line. The desktop
// game records and replays sessions in the same language (app/ScriptLine.h), one command a line:
//   seed N | launch | restart                 the next run's seed; start a run; end it and start again
//   wait SECONDS | frames N                   run simulated time, at most one day (86400 s) a line
//   set-int KEY N | set-text KEY TEXT | delete KEY     stored settings (TEXT: the rest of the line)
//   ads interstitial ready|unready | ads rewarded available|unavailable | reward | close-ad
//   remote KEY NUMBER | remote delay SECONDS | remote unavailable | remote fetch-fails
//   clock ISO-8601 | trace active on|off | dump settings|tree|scenes|process | dump ui PATH | open SCENE
//   call CLASS[@PATH] OPERATION ARGS... | tap PATH | touch down|move|up X Y [ID] | key NAME down|up|press
// A line that is not UTF-8, an unknown command, too few or too many arguments or a bad value
// writes an "error" line and ends the script with exit status 2; so does a data folder that
// another copy of the game or of the runner is using.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace kp {

class AppHost;
class DataDirLock;
class World;

struct RunnerOptions {
    std::uint64_t seed = 0;
    std::filesystem::path dataDir;   // empty: stored settings in memory
    std::filesystem::path assetDir;  // empty: the build's baked assets
    SettingsStore::OpenOptions settings;
};

class ScriptRunner {
public:
    ScriptRunner(RunnerOptions options, std::ostream& trace);
    ~ScriptRunner();

    // Runs every line; returns the exit status (0, or 2 after an "error" line).
    int Run(std::istream& script);
    // Runs one line; false after an error (which has been traced).
    bool RunLine(const std::string& line);

    AppHost* host() { return host_.get(); }
    World* world();
    // Advances the app by whole frames of 1/50 s.
    void Frames(std::int64_t n);

private:
    struct Impl;
    std::unique_ptr<DataDirLock> lock_;  // the data folder, for as long as the runner lives
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<AppHost> host_;
};

}  // namespace kp
