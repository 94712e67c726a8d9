/*
 * Spreads work over the calling thread, as worker 0, and threads_ - 1 helpers. Run builds on
 * OnEach: its workers draw indices from one shared counter until the list ends or stop is set.
 */
#include "content/baker/WorkPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kp::bake {

WorkPool::WorkPool(unsigned threads)
    : threads_(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency())) {}

void WorkPool::OnEach(const std::function<void(unsigned, const std::atomic<bool>&)>& work) const {
    std::exception_ptr error;
    std::mutex errorMutex;
    std::atomic<bool> stop{false};
    // An exception leaving a helper's thread function would terminate the program, so it is caught
    // here and the first one kept.
    auto guarded = [&](unsigned worker) {
        try {
            work(worker, stop);
        } catch (...) {
            std::lock_guard lock(errorMutex);
            if (!error) error = std::current_exception();
            stop = true;
        }
    };
    {
        // Each jthread joins when destroyed, so after this block error can be read without the
        // lock.
        std::vector<std::jthread> helpers;
        for (unsigned w = 1; w < threads_; ++w) helpers.emplace_back(guarded, w);
        guarded(0);
    }  // joins
    if (error) std::rethrow_exception(error);
}

void WorkPool::Run(std::size_t count, const std::function<void(std::size_t, unsigned)>& job) const {
    std::atomic<std::size_t> next{0};
    OnEach([&](unsigned worker, const std::atomic<bool>& stop) {
        // Testing stop first means no index is drawn after a failure. With count 3, a worker that
        // draws 3 or more leaves.
        for (std::size_t i; !stop && (i = next++) < count;) job(i, worker);
    });
}

}  // namespace kp::bake
