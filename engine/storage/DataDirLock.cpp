/*
 * Takes an exclusive lock on a file in the data folder and ties it to an object that owns the
 * descriptor. Acquire returns null only when the lock is already held; if the file cannot be
 * opened or locked for another reason, the game runs on unlocked.
 */
#include "engine/storage/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace kp {

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
    std::error_code ec;
    // The error code is not examined, since a folder that could not be made shows up as a failed
    // open below.
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / kFileName;
    // O_CLOEXEC keeps the descriptor out of programs the game starts; one that inherited it could
    // hold the lock after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // The store will keep its values in memory there anyway; nothing to share.
        Debug::Log("data folder: cannot create " + file.string() + "; running without the lock");
        return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
    }
    int rc = 0;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
        // copy.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno != EWOULDBLOCK) {
        Debug::Log("data folder: cannot lock " + file.string() + " (" + std::generic_category().message(errno) +
                   "); running without the lock");
    } else if (rc != 0) {
        ::close(fd);
        error = "another copy of kidplay is already using the data folder " + dataDir.string() +
                "; close it first (two copies would overwrite each other's unlocks)";
        return nullptr;
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
    // Closing releases the lock and leaves the file in place; -1 means no file was opened.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kp
