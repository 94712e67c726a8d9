// A test HTTP server on 127.0.0.1 with an ephemeral port, run on its own thread.
#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace kp::test {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    // Register routes here, then Start.
    httplib::Server& Http() { return server_; }
    void Start();
    std::string Url(const std::string& path) const;
    // For a route that must not answer in time: blocks until the server is torn down.
    void HoldUntilReleased();

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// Drains queue on this (the main) thread until done() holds or the time is up.
bool DrainUntil(MainThreadQueue& queue, const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace kp::test
