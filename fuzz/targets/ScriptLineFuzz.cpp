// The script language, a line at a time: a line parses or is refused, never more; what parses
// keeps its frame count within the cap and parses the same when its words are written again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ScriptLine.h"
#include "engine/core/Utf8.h"
#include "fuzz/FuzzCheck.h"

KP_FUZZ_QUIET_LOG

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        std::string error;
        const auto parsed = kp::ScriptLine::Parse(line, error);
        if (!parsed) {
            KP_FUZZ_CHECK(!error.empty());
            KP_FUZZ_CHECK(kp::Utf8::IsValid(error));
            continue;
        }
        KP_FUZZ_CHECK(parsed->frames >= 0 && parsed->frames <= kp::ScriptLine::kMaxFrames);
        if (parsed->command.empty()) continue;
        std::string words = parsed->command;
        for (const auto& arg : parsed->args) words += " " + arg;
        std::string again;
        const auto reparsed = kp::ScriptLine::Parse(words, again);
        KP_FUZZ_CHECK(reparsed && reparsed->command == parsed->command && reparsed->args == parsed->args);
        KP_FUZZ_CHECK(reparsed->frames == parsed->frames);
    }
    return 0;
}
