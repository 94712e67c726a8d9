/*
 * Collects debug log lines in memory by swapping the log's sink, and restores the previous sink on
 * destruction.
 */
#include "tests/support/TestWorld.h"

namespace kp::test {

LogCapture::LogCapture() {
    // The sink writes through `this`, so it must not outlive this object.
    previous_ = Debug::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace kp::test
