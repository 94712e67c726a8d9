/*
 * Runs named jobs one at a time, in posting order, on a worker thread, or inside Post when there
 * is none. Jobs held for a release sit in a second queue until Release passes them to Post. One
 * mutex guards both queues and the worker's flags; the notes jobs return collect until TakeNotes
 * empties them.
 */
#include "engine/storage/SettingsUpkeep.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace kp {

struct SettingsUpkeep::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::pair<std::string, Job>> jobs;
    std::deque<std::pair<std::string, Job>> held;
    std::vector<std::string> notes;
    bool onThread = true;
    bool running = false;
    bool stopping = false;
};

SettingsUpkeep::SettingsUpkeep(bool onThread) : shared_(std::make_shared<Shared>()) {
    shared_->onThread = onThread;
    if (onThread) thread_ = std::thread([shared = shared_] { Run(shared); });
}

SettingsUpkeep::~SettingsUpkeep() {
    {
        std::lock_guard lock(shared_->mutex);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep.
        shared_->stopping = true;
        shared_->jobs.clear();
        shared_->held.clear();
    }
    shared_->wake.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SettingsUpkeep::Post(const std::string& name, Job job) {
    if (!shared_->onThread) {
        std::string note = job();
        if (!note.empty()) shared_->notes.push_back(std::move(note));
        return;
    }
    {
        std::lock_guard lock(shared_->mutex);
        // A running job has already left the queue, so the same name can be queued again behind it
        // and will see later changes.
        for (const auto& waiting : shared_->jobs) {
            if (waiting.first == name) return;
        }
        shared_->jobs.emplace_back(name, std::move(job));
    }
    shared_->wake.notify_one();
}

void SettingsUpkeep::PostAtRelease(const std::string& name, Job job) {
    std::lock_guard lock(shared_->mutex);
    for (const auto& waiting : shared_->held) {
        if (waiting.first == name) return;
    }
    shared_->held.emplace_back(name, std::move(job));
}

void SettingsUpkeep::Release() {
    std::deque<std::pair<std::string, Job>> released;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->held.empty()) return;
        // Swapped out and unlocked first: Post takes the same mutex, and a job run inline may call
        // PostAtRelease, which then waits for the next Release.
        released.swap(shared_->held);
    }
    for (auto& [name, job] : released) Post(name, std::move(job));
}

void SettingsUpkeep::Drain() {
    std::unique_lock lock(shared_->mutex);
    // The queue is empty while its last job still runs, hence the second test. Held jobs are not
    // waited for.
    shared_->idle.wait(lock, [this] { return shared_->jobs.empty() && !shared_->running; });
}

std::vector<std::string> SettingsUpkeep::TakeNotes() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->notes, {});
}

void SettingsUpkeep::Run(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
        if (shared->stopping) break;
        Job job = std::move(shared->jobs.front().second);
        shared->jobs.pop_front();
        shared->running = true;
        // Unlocked while the job runs, so other threads can post and the job itself can call
        // PostAtRelease.
        lock.unlock();
        std::string note = job();
        lock.lock();
        shared->running = false;
        if (!note.empty()) shared->notes.push_back(std::move(note));
        shared->idle.notify_all();
    }
    shared->running = false;
    shared->idle.notify_all();
}

}  // namespace kp
