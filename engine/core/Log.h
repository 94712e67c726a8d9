// core: the debug log. Plain lines, no levels; every line also reaches the installed sink.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kp {

class Debug {
public:
    using Sink = std::function<void(std::string_view)>;
    // Writes one plain line; bytes that are not UTF-8 reach the sink as U+FFFD.
    static void Log(std::string_view line);
    // Replaces the sink (the default writes to standard error); returns the previous one.
    static Sink SetSink(Sink sink);
    // Silences the default sink (used by tests and the runner, which collect lines themselves).
    static void SetQuiet(bool quiet);
};

}  // namespace kp
