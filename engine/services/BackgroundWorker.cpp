/*
 * Runs posted jobs one after another on a thread that the first Post starts. Post and the
 * destructor reach that thread through Shared, under its mutex: jobs and the stop flag go in, the
 * done flag comes back. Stopping takes precedence over waiting jobs.
 */
#include "engine/services/BackgroundWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace kp {

// Owned jointly by the worker object and its thread, so an abandoned thread still has it.
struct BackgroundWorker::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    bool done = false;  // the thread has left Run
};

BackgroundWorker::BackgroundWorker(std::chrono::milliseconds grace)
    : shared_(std::make_shared<Shared>()), grace_(grace) {}

BackgroundWorker::~BackgroundWorker() {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->jobs.clear();
    shared_->wake.notify_all();
    if (!thread_.joinable()) return;
    // The wait releases the mutex, which Run needs in order to see the stop flag and set done.
    const bool finished = shared_->finished.wait_for(lock, grace_, [this] { return shared_->done; });
    lock.unlock();
    if (finished) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

void BackgroundWorker::Post(std::function<void()> job) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) return;
    shared_->jobs.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([shared = shared_] { Run(shared); });
    shared_->wake.notify_one();
}

void BackgroundWorker::Run(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
            if (shared->stopping) {
                shared->done = true;
                shared->finished.notify_all();
                return;
            }
            job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
        }
        // Called without the lock, so a job may itself call Post and other threads can queue
        // meanwhile. A job must not throw: an exception leaving the thread function ends the
        // program.
        job();
    }
}

}  // namespace kp
