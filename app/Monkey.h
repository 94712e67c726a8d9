// app: a seeded monkey that plays the app through the scenario runner the way a small child and a
// tester would together: taps on live buttons and on objects in the world, drags with one or
// several fingers, the back key, ad events, jumps to every scene of the build list, restarts,
// and operations called by name with odd numbers. After every event it checks that the runner
// took the line, that every trace line is JSON and not an error, and that no stored unlock flag
// ever went from true to false. Every line it ran is kept, so a finding replays as a script.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"

namespace kp {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    std::int64_t events = 1000;
    RunnerOptions runner;
    // Called every `progressEvery` events with the count so far (long runs).
    std::function<void(std::int64_t events)> progress;
    std::int64_t progressEvery = 10000;
};

struct MonkeyReport {
    std::int64_t events = 0;
    std::int64_t frames = 0;
    std::int64_t traceLines = 0;
    std::vector<std::string> findings;  // empty: nothing found
    std::vector<std::string> scenes;    // every scene that loaded, once each
    std::vector<std::string> script;    // every line run, in order: the replay
};

class Monkey {
public:
    static MonkeyReport Run(const MonkeyOptions& options);
};

}  // namespace kp
