/*
 * Runs an HTTP server on its own thread for tests and drains the main queue while they wait. The
 * port is bound in the constructor, so addresses are known before Start. A mutex, a flag and a
 * condition variable let teardown free the handlers that are being held.
 */
#include "tests/engine/services/LoopbackServer.h"

#include <gtest/gtest.h>

namespace kp::test {

LoopbackServer::LoopbackServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    EXPECT_GT(port_, 0) << "cannot bind a loopback port";
}

LoopbackServer::~LoopbackServer() {
    {
        // Held handlers are freed before the join, which would otherwise wait for them. Setting
        // the flag under the mutex keeps a handler about to sleep from missing the wake-up.
        std::lock_guard lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

void LoopbackServer::Start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so wait for it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(server_.is_running());
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::HoldUntilReleased() {
    std::unique_lock lock(mutex_);
    // The 20 second cap frees the handler even if teardown never comes.
    released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
}

bool DrainUntil(MainThreadQueue& queue, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace kp::test
