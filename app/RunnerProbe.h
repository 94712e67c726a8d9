// app: what a long run of the scenario runner costs: the main thread's CPU time per frame
// and the process's resident memory, for the long-play check (scripts/long-play.py).
#pragma once
#include <cstdint>
#include <vector>

namespace kp {

class RunnerProbe {
public:
    // Around every frame. A frame in which a scene loads, and the frame after it (the new
    // scene's first), are left out of the slowest frame: building a scene is not a hitch.
    void FrameStarts();
    void FrameEnds();
    void SceneLoaded() { skip_ = 2; }

    struct Report {
        std::int64_t frames = 0;         // frames run since the last report
        double slowestMs = 0;            // the most CPU time one of them took, scene starts left out
        std::int64_t slowestFrame = -1;  // its number since the run began
        std::vector<double> slowMs;      // the kSlowKept slowest frames' CPU times, slowest first
        std::int64_t residentKb = 0;     // resident memory now; 0 where it cannot be read
    };
    // What happened since the last call; starts the next period.
    Report Take();

    static std::int64_t ResidentKb();
    // How many of a period's slowest frames are kept: enough to tell a stray frame from a hitch
    // that comes back.
    static constexpr std::size_t kSlowKept = 8;

private:
    std::int64_t frame_ = 0;
    std::int64_t periodFrames_ = 0;
    double startMs_ = 0;
    double slowestMs_ = 0;
    std::int64_t slowestFrame_ = -1;
    std::vector<double> slowMs_;  // a min-heap of the slowest kept
    int skip_ = 0;
};

}  // namespace kp
