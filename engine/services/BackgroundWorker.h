// services: one worker thread running jobs in order. The destructor drops jobs not yet started
// and gives the running one a short grace; a job still busy after it (a source that hangs) is
// left to finish on its own, so the end of a run never waits on the network or a file. Jobs
// must therefore own what they touch (shared or weak pointers, copies), never the owner.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace kp {

class BackgroundWorker {
public:
    static constexpr std::chrono::milliseconds kDefaultGrace{100};

    explicit BackgroundWorker(std::chrono::milliseconds grace = kDefaultGrace);
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;
    ~BackgroundWorker();

    // Any thread. The thread starts with the first job.
    void Post(std::function<void()> job);

private:
    struct Shared;
    static void Run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    std::chrono::milliseconds grace_;
    std::thread thread_;
};

}  // namespace kp
