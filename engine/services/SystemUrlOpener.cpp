#include "engine/services/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace kp {

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

void SystemUrlOpener::Launch(const std::string& url) {
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::Log("open address: cannot start " + program_ + ": " + std::strerror(error));
        return;
    }
    // Reaped here so that no zombie is left; the frame loop does not wait for the handler.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

}  // namespace kp
