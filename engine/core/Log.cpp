#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace kp {
namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
bool g_quiet = false;
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
}  // namespace

void Debug::Log(std::string_view line) {
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
        if (!sink && !g_quiet) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            return;
        }
    }
    if (sink) sink(line);
}

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Debug::SetQuiet(bool quiet) {
    std::lock_guard lock(SinkMutex());
    g_quiet = quiet;
}

}  // namespace kp
