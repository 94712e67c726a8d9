// kidplay-run: runs the app headless from a script and prints a trace, one JSON object a line.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/Monkey.h"
#include "app/ScriptRunner.h"

namespace {

// Turns the command line into runner options, then does one of two things: a monkey run or a
// script run. main reads the arguments from left to right and stops at the first one it can't use,
// before anything has run. A monkey count takes precedence over a script; otherwise the script
// comes from standard input or a file and goes to a ScriptRunner, whose result becomes the exit
// status. The trace and the findings go to standard output and complaints to standard error, so
// the output can be parsed line by line.
const char* kUsage =
    "usage: kidplay-run [--seed N] [--data-dir DIR] [--assets DIR] SCRIPT|-\n"
    "       kidplay-run --monkey EVENTS [--seed N] [--data-dir DIR] [--assets DIR] [--replay FILE]\n"
    "Runs kidplay headless at 50 frames per second of simulated time from SCRIPT (or standard\n"
    "input with -) and prints a trace of what the app did, one JSON object per line.\n"
    "Without --data-dir stored settings live in memory for the run.\n"
    "Exit status: 0 when every line ran, 2 after an error line, 1 on bad usage.\n"
    "With --monkey, plays EVENTS random events (taps, drags, several fingers, the back key, ad\n"
    "events, every scene, restarts, operations with odd numbers), checks the run after each,\n"
    "prints a JSON line every 10000 events and one with the findings (exit 2 if any); --replay\n"
    "writes the lines it ran, a script that replays a finding.\n"
    "\n"
    "Script commands, one a line ('#' starts a comment):\n"
    "  launch | restart                 start a run at build position 0 (restart: a new run)\n"
    "  wait SECONDS | frames N          advance simulated time (50 frames a second)\n"
    "  call CLASS[@PATH] OP [ARGS...]   call a published operation of a live behaviour\n"
    "  tap PATH                         press and release the object at PATH\n"
    "  touch down|move|up X Y [ID]      a touch in screen pixels\n"
    "  key NAME down|up|press           a key (escape, return, up, down, left, right, ...)\n"
    "  close                            the window's close button\n"
    "  gate pass|wrong|cancel           answer the open parental gate (its keys pressed)\n"
    "  ads interstitial ready|unready   whether the simulated network fills interstitials\n"
    "  ads rewarded available|unavailable\n"
    "  reward | close-ad                the shown ad reports its reward / closes\n"
    "  remote KEY NUMBER                a value the remote configuration serves\n"
    "  remote unavailable | fetch-fails | delay SECONDS\n"
    "  set-int KEY N | set-text KEY TEXT | delete KEY   stored settings\n"
    "  files full | files ok            whether the data folder has room (files in memory only)\n"
    "  clock ISO8601                    the wall clock (2026-12-23T10:00:00Z, +01:00 offsets)\n"
    "  seed N                           the seed of the next run\n"
    "  trace active on|off              trace every object switched on or off\n"
    "  dump settings | dump tree        print the stored settings / every object path\n"
    "  dump scenes                      print the scenes of the build list\n"
    "  dump files [FOLDER]              print the game's own files there with their sizes\n"
    "  dump ui PATH                     print what a UI element shows: its text (bold or not) or picture, its colour\n"
    "  dump process                     print resident memory and the slowest frames' CPU times\n"
    "                                   since the last dump (scene starts left out)\n"
    "  open SCENE                       load a scene of the build list by name\n";

// The monkey's own output: progress and the end, one JSON object a line like the trace.
int RunMonkey(const kp::RunnerOptions& options, long long events, const std::string& replay) {
    // The seed goes in twice, on its own and inside the runner options, so one --seed number
    // reaches both the monkey and the runner.
    kp::MonkeyOptions monkey;
    monkey.seed = options.seed;
    monkey.events = events;
    monkey.runner = options;
    // std::endl flushes each progress line at once; through a pipe they would otherwise sit in the
    // buffer during a long run.
    monkey.progress = [](std::int64_t done) {
        std::cout << nlohmann::json{{"kind", "monkey"}, {"events", done}}.dump() << std::endl;
    };
    const kp::MonkeyReport report = kp::Monkey::Run(monkey);
    // An empty path means --replay was not given. With a path the script is written whether or not
    // there are findings.
    if (!replay.empty()) {
        std::ofstream out(replay);
        for (const auto& line : report.script) out << line << '\n';
    }
    // An indent of -1 keeps the object on one line. The replace handler swaps bytes that aren't
    // valid UTF-8 for U+FFFD, where the default handler would throw and the findings would be
    // lost.
    std::cout << nlohmann::json{{"kind", "monkey"},        {"seed", options.seed},    {"events", report.events},
                                {"frames", report.frames}, {"scenes", report.scenes}, {"findings", report.findings}}
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
              << std::endl;
    return report.findings.empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    kp::RunnerOptions options;
    std::string script, replay;
    // -1 stands for no monkey run; 0 is a count like any other, which is why the test after the
    // loop is >= 0.
    long long monkey = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Holds i by reference and moves it onto the value, so the loop's own ++i then lands on
        // the next option: with --seed 7 a.txt, i goes from 1 to 2 here and the loop carries on at
        // 3. The value is taken as it stands, even if it starts with a dash.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kidplay-run: %s needs a value\n%s", flag, kUsage);
                std::exit(1);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--seed") {
            // std::stoull throws both for text that doesn't start with a number and for a number
            // out of range. A missing value doesn't end up in this catch, as std::exit leaves the
            // process without throwing.
            try {
                options.seed = std::stoull(value("--seed"));
            } catch (...) {
                std::fprintf(stderr, "kidplay-run: --seed needs a number\n");
                return 1;
            }
        } else if (a == "--data-dir") {
            options.dataDir = value("--data-dir");
        } else if (a == "--assets") {
            options.assetDir = value("--assets");
        } else if (a == "--monkey") {
            try {
                monkey = std::stoll(value("--monkey"));
            } catch (...) {
                // Puts unreadable numbers on the same path as negative ones, so the one check
                // below reports both.
                monkey = -1;
            }
            if (monkey < 0) {
                std::fprintf(stderr, "kidplay-run: --monkey needs a number of events\n");
                return 1;
            }
        } else if (a == "--replay") {
            replay = value("--replay");
        } else if (script.empty() && (a == "-" || a[0] != '-')) {
            // Only the first plain argument gets here; a second one finds script already filled
            // and is reported as unknown. A lone dash is let in by name because the test on the
            // first character would turn it down.
            script = a;
        } else {
            std::fprintf(stderr, "kidplay-run: unknown argument %s\n%s", a.c_str(), kUsage);
            return 1;
        }
    }
    // Comes before the check for a script because a monkey run needs none.
    if (monkey >= 0) return RunMonkey(options, monkey, replay);
    if (script.empty()) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    kp::ScriptRunner runner(options, std::cout);
    if (script == "-") return runner.Run(std::cin);
    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "kidplay-run: cannot read %s\n", script.c_str());
        return 1;
    }
    return runner.Run(in);
}
