#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace kp::audiotest {

// Collects debug log lines for the life of the fixture.
class LogCounter {
public:
    LogCounter() {
        previous_ = Debug::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCounter() { Debug::SetSink(std::move(previous_)); }
    int Count(std::string_view needle) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    Debug::Sink previous_;
};

inline ClipPtr ConstantClip(std::string name, float value, int frames, int rate = 44100, int channels = 1) {
    return AudioClip::FromSamples(std::move(name), std::vector<float>(static_cast<std::size_t>(frames * channels), value),
                                  channels, rate);
}

}  // namespace kp::audiotest
