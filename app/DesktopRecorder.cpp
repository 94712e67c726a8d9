/*
 * Turns a running session into script lines, sent to a file or kept in memory. Input lines first
 * write how many frames have run since the last such count, which places them before the right
 * frame. The frames after the last input reach the script only through Finish, because nothing is
 * written when the object is destroyed.
 */
#include "app/DesktopRecorder.h"

#include <charconv>

#include "engine/core/Log.h"

namespace kp {

std::string ExactNumber(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

DesktopRecorder::DesktopRecorder(const std::filesystem::path& file) : out_(file), toFile_(true) {
    ok_ = bool(out_);
    if (!ok_) Debug::Log("record: cannot write " + file.string());
}

void DesktopRecorder::Header(std::uint64_t seed, bool interstitialFills, bool rewardedAvailable) {
    Write("# a kidplay desktop session; replay with kidplay --script FILE or kidplay-run FILE");
    Write("seed " + std::to_string(seed));
    Write(std::string("ads interstitial ") + (interstitialFills ? "ready" : "unready"));
    Write(std::string("ads rewarded ") + (rewardedAvailable ? "available" : "unavailable"));
}

void DesktopRecorder::Touch(const char* phase, Vector2 position, int finger) {
    Line(std::string("touch ") + phase + ' ' + ExactNumber(position.x) + ' ' + ExactNumber(position.y) + ' ' +
         std::to_string(finger));
}

void DesktopRecorder::Key(const std::string& name, bool down) { Line("key " + name + (down ? " down" : " up")); }

void DesktopRecorder::Line(const std::string& line) {
    CatchUp();
    Write(line);
}

void DesktopRecorder::Finish() { CatchUp(); }

void DesktopRecorder::CatchUp() {
    // With 12 frames run and 5 written this gives "frames 7"; a second input before the next frame
    // adds no count.
    if (frames_ > written_) Write("frames " + std::to_string(frames_ - written_));
    written_ = frames_;
}

void DesktopRecorder::Write(const std::string& line) {
    if (!toFile_) {
        lines_.push_back(line);
        return;
    }
    if (!ok_) return;
    out_ << line << '\n';
    out_.flush();
    // After one failure ok_ stays false, so later lines are dropped and the message comes once.
    if (!out_) {
        ok_ = false;
        Debug::Log("record: writing the session failed");
    }
}

std::string DesktopRecorder::Text() const {
    std::string s;
    for (const auto& l : lines_) s += l + '\n';
    return s;
}

}  // namespace kp
