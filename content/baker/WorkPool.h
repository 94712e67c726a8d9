// baker: runs a list of independent jobs on several threads.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>

namespace kp::bake {

class WorkPool {
public:
    // 0 threads: one per core.
    explicit WorkPool(unsigned threads = 0);
    unsigned threads() const { return threads_; }
    // Calls job(index, worker) once for every index below count, spread over the threads, with
    // worker a number below threads(). Returns when all are done; the first exception a job
    // threw is rethrown then (the jobs not started yet are skipped).
    void Run(std::size_t count, const std::function<void(std::size_t index, unsigned worker)>& job) const;
    // Calls work(worker) once on each thread, for work that picks its own jobs; `stop` turns
    // true once any of them has thrown. Exceptions as for Run.
    void OnEach(const std::function<void(unsigned worker, const std::atomic<bool>& stop)>& work) const;

private:
    unsigned threads_;
};

}  // namespace kp::bake
