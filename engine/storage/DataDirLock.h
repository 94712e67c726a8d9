// storage: one copy of the game per data folder, so that two copies never write one settings
// file. The lock is the system's (flock on a file in the folder): it goes when the process ends,
// however it ends, so a crash leaves nothing stale behind.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace kp {

class DataDirLock {
public:
    static constexpr const char* kFileName = "kidplay.lock";

    // Creates the folder if needed. Null, with a message for the player in error, when another
    // process holds the folder. A folder where no lock file can be made is not locked.
    static std::unique_ptr<DataDirLock> Acquire(const std::filesystem::path& dataDir, std::string& error);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace kp
