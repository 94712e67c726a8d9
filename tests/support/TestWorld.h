// Shared fixture: a fresh world (one run) per test, with the debug log captured.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp::test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Debug::Sink previous_;
};

class WorldTest : public ::testing::Test {
protected:
    WorldTest() : world(std::make_unique<World>(1)) {}
    ~WorldTest() override = default;
    // Runs frames of 0.02 s.
    void Frames(int n) { world->RunFrames(n); }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 50))); }
    LogCapture log;
    std::unique_ptr<World> world;
};

}  // namespace kp::test
