/*
 * Measures the calling thread's CPU time around a frame and gathers it per period; Take hands the
 * period out and starts the next. FrameStarts and FrameEnds must be paired on one thread, because
 * the cost is the difference of two readings of that thread's clock.
 */
#include "app/RunnerProbe.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

namespace kp {
namespace {
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
}  // namespace

void RunnerProbe::FrameStarts() { startMs_ = ThreadCpuMs(); }

void RunnerProbe::FrameEnds() {
    const double ms = ThreadCpuMs() - startMs_;
    // Skipped frames still count in frame_ and periodFrames_.
    if (skip_ > 0) {
        --skip_;
    } else {
        if (ms > slowestMs_) {
            slowestMs_ = ms;
            slowestFrame_ = frame_;
        }
        // std::greater puts the fastest kept frame at the front: with eight kept and 3 ms in
        // front, a 5 ms frame replaces it and a 2 ms one is dropped.
        if (slowMs_.size() < kSlowKept) {
            slowMs_.push_back(ms);
            std::push_heap(slowMs_.begin(), slowMs_.end(), std::greater<>());
        } else if (ms > slowMs_.front()) {
            std::pop_heap(slowMs_.begin(), slowMs_.end(), std::greater<>());
            slowMs_.back() = ms;
            std::push_heap(slowMs_.begin(), slowMs_.end(), std::greater<>());
        }
    }
    ++frame_;
    ++periodFrames_;
}

RunnerProbe::Report RunnerProbe::Take() {
    Report r{periodFrames_, slowestMs_, slowestFrame_, std::move(slowMs_), ResidentKb()};
    std::sort(r.slowMs.begin(), r.slowMs.end(), std::greater<>());
    // A moved-from vector has no promised content, so it is emptied explicitly. frame_ runs on
    // across periods.
    slowMs_.clear();
    periodFrames_ = 0;
    slowestMs_ = 0;
    slowestFrame_ = -1;
    return r;
}

std::int64_t RunnerProbe::ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    return 0;
}

}  // namespace kp
