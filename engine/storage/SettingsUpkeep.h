// The settings file's housekeeping (folding the write-ahead log back, taking backups) on a
// thread of its own, so that neither a write on the frame path nor a scene load waits on the
// disk. Jobs own what they touch (a path, a VFS name) and report in notes, which the owner
// logs on its own thread: the log's sink is not the worker's to call.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kp {

class SettingsUpkeep {
public:
    // A job returns a note to log, or an empty text.
    using Job = std::function<std::string()>;

    // onThread false runs each job inside Post (tests that count file operations).
    explicit SettingsUpkeep(bool onThread);
    ~SettingsUpkeep();  // lets the running job finish, drops the waiting ones
    SettingsUpkeep(const SettingsUpkeep&) = delete;
    SettingsUpkeep& operator=(const SettingsUpkeep&) = delete;

    // Queues job unless one of the same name is still waiting (a later one would do the same).
    void Post(const std::string& name, Job job);
    // The same, but the job waits for the next Release (the end of a frame, when a short wait for
    // a lock it takes costs the game nothing). Any thread, jobs included.
    void PostAtRelease(const std::string& name, Job job);
    // Lets the jobs held for it run.
    void Release();
    // Waits until every job posted so far has run.
    void Drain();
    // The notes of the jobs that ran since the last call.
    std::vector<std::string> TakeNotes();

private:
    struct Shared;
    static void Run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace kp
