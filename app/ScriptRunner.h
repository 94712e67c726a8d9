// app: the scenario runner. Runs the app headless at 50 frames per second of simulated time
// from a script and writes a trace of what the app did, one JSON object per line. The desktop
// game records and replays sessions in the same language.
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

namespace kp {

class AppHost;
class World;

struct RunnerOptions {
    std::uint64_t seed = 0;
    std::filesystem::path dataDir;   // empty: stored settings in memory
    std::filesystem::path assetDir;  // empty: the build's baked assets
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
    void Frames(int n);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<AppHost> host_;
};

}  // namespace kp
