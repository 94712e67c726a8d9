// app: writes a desktop session as a runner script that replays it: the seed and ad settings,
// "launch", then the input in frame order ("frames N" between, "touch down X Y ID",
// "key escape down", "reward", "close-ad").
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace kp {

class DesktopRecorder {
public:
    // Lines go to `file` as they come (flushed), so a session that ends badly keeps its start.
    explicit DesktopRecorder(const std::filesystem::path& file);
    // Keeps the lines in memory only (tests).
    DesktopRecorder() = default;

    bool ok() const { return ok_; }
    void Header(std::uint64_t seed, bool interstitialFills, bool rewardedAvailable);
    void Launch() { Write("launch"); }
    // One frame has run.
    void FrameDone() { ++frames_; }
    // Input of the frame about to run.
    void Touch(const char* phase, Vector2 position, int finger);
    void Key(const std::string& name, bool down);
    void Line(const std::string& line);
    // Writes the frames not yet written; call when the session ends.
    void Finish();

    // In-memory recorders only.
    const std::vector<std::string>& lines() const { return lines_; }
    std::string Text() const;

private:
    void CatchUp();
    void Write(const std::string& line);

    std::ofstream out_;
    bool toFile_ = false;
    bool ok_ = true;
    std::int64_t frames_ = 0, written_ = 0;
    std::vector<std::string> lines_;
};

// The shortest decimal text that reads back as exactly `v`.
std::string ExactNumber(float v);

}  // namespace kp
