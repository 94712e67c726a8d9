// kidplay-run: runs the app headless from a script and prints a trace, one JSON object a line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/ScriptRunner.h"

namespace {

const char* kUsage =
    "usage: kidplay-run [--seed N] [--data-dir DIR] [--assets DIR] SCRIPT|-\n"
    "Runs kidplay headless at 50 frames per second of simulated time from SCRIPT (or standard\n"
    "input with -) and prints a trace of what the app did, one JSON object per line.\n"
    "Without --data-dir stored settings live in memory for the run.\n"
    "Exit status: 0 when every line ran, 2 after an error line, 1 on bad usage.\n";

}  // namespace

int main(int argc, char** argv) {
    kp::RunnerOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
        } else if (script.empty() && (a == "-" || a[0] != '-')) {
            script = a;
        } else {
            std::fprintf(stderr, "kidplay-run: unknown argument %s\n%s", a.c_str(), kUsage);
            return 1;
        }
    }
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
