// Whole-process start-up, side by side with the least SDL program that draws a picture
// (bench/minimal_sdl.cpp): the game writing a menu screenshot on a later start (`kidplay
// --screenshot --after 7`) against the yardstick decoding one atlas page (the largest, as full a
// page as the baker writes) and writing its frame.
// Alternating rounds; the fastest round of each and the peak resident memory of each process
// are printed at the end, with the targets: at most 1.5 times the yardstick's time, 150 MB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BestRoundReporter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kRounds = 5;
constexpr double kTimeRatioTarget = 1.5, kPeakTargetMb = 150;

const fs::path& Scratch() {
    static const fs::path dir = fs::temp_directory_path() / ("kp_bench_startup_" + std::to_string(::getpid()));
    return dir;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMb = 0;
};

// Runs a program to its end, with its output silenced; its time and its peak resident memory.
Run Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.peakMb = double(usage.ru_maxrss) / 1024.0;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&files);
    return run;
}

std::map<std::string, double> g_peakMb;

void Measure(benchmark::State& state, const std::string& name, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const Run run = Spawn(args);
        if (!run.ok) return state.SkipWithError(("cannot run " + args[0]).c_str());
        state.SetIterationTime(run.seconds);
        state.counters["peak_mb"] = run.peakMb;
        g_peakMb[name] = std::max(g_peakMb[name], run.peakMb);
    }
}

void Game(benchmark::State& state) {
    Measure(state, "BM_GameMenuScreenshot",
            {KP_GAME_EXE, "--data-dir", (Scratch() / "data").string(), "--screenshot",
             (Scratch() / "menu.png").string(), "--after", "7"});
}

// The atlas page of the most pixels: the pages of a small group are only as large as it needs.
fs::path LargestPage() {
    std::ifstream in(fs::path(KP_ASSET_DIR) / "atlas.json");
    const auto index = nlohmann::json::parse(in, nullptr, false);
    std::string file = "atlas.png";
    long long most = 0;
    if (index.is_object() && index.contains("pages") && index["pages"].is_array())
        for (const auto& page : index["pages"]) {
            const long long pixels = page.value("width", 0LL) * page.value("height", 0LL);
            if (pixels > most) most = pixels, file = page.value("file", file);
        }
    return fs::path(KP_ASSET_DIR) / file;
}

void Yardstick(benchmark::State& state) {
    Measure(state, "BM_MinimalSdlProgram",
            {KP_MINIMAL_SDL_EXE, LargestPage().string(), (Scratch() / "minimal.bmp").string()});
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::create_directories(Scratch());
    // A first start, so that the measured ones are later starts that open the menu.
    Spawn({KP_GAME_EXE, "--data-dir", (Scratch() / "data").string(), "--screenshot", (Scratch() / "first.png").string(),
           "--after", "4"});
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_GameMenuScreenshot" + suffix).c_str(), Game)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_MinimalSdlProgram" + suffix).c_str(), Yardstick)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kp::bench::BestRoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::remove_all(Scratch());
    const double game = reporter.Best("BM_GameMenuScreenshot"), minimal = reporter.Best("BM_MinimalSdlProgram");
    if (game > 0 && minimal > 0) {
        std::printf(
            "best of %d rounds: game start-up to a menu screenshot %.0f ms, minimal SDL program %.0f ms: "
            "ratio %.2f (target <= %.1f)\n",
            kRounds, game / 1e3, minimal / 1e3, game / minimal, kTimeRatioTarget);
        std::printf("peak resident memory: game %.0f MB (target <= %.0f), minimal SDL program %.0f MB\n",
                    g_peakMb["BM_GameMenuScreenshot"], kPeakTargetMb, g_peakMb["BM_MinimalSdlProgram"]);
    }
    return 0;
}
