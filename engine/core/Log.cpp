/*
 * Hands each log line to the installed sink or, without one, to stderr unless quiet. One mutex
 * guards both the sink and the quiet flag.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/Utf8.h"

namespace kp {
namespace {
std::mutex& SinkMutex() {
    // A local static is built on first use, so logging works even during static initialization.
    static std::mutex m;
    return m;
}
bool g_quiet = false;
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
}  // namespace

void Debug::Log(std::string_view text) {
    // Lines quote stored values, scripts and remote bodies: a sink may hand them to a JSON writer.
    std::string repaired;
    if (!Utf8::IsValid(text)) repaired = Utf8::Repaired(text);
    // An empty `repaired` means the text was valid and is used without a copy.
    const std::string_view line = repaired.empty() ? text : std::string_view(repaired);
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
        if (!sink && !g_quiet) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            return;
        }
    }
    // Called on a copy after the lock is released, so a sink may itself log or replace the sink
    // without deadlock.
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
