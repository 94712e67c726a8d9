// core: hands work from worker threads to the main thread, which drains it at the start of a frame.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kp {

class MainThreadQueue {
public:
    // Thread-safe: queues fn to run on the main thread at the next drain.
    void Post(std::function<void()> fn);
    // Main thread: runs everything posted so far, in posting order. Returns how many ran.
    int Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

using MainThreadQueuePtr = std::shared_ptr<MainThreadQueue>;

}  // namespace kp
