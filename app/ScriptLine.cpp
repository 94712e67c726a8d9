/*
 * Splits a script line into a command and arguments, then checks the argument count against a
 * table and the values of the commands that need it. Parse stops at the first problem and puts the
 * reason in `error`. It touches no app state, so the same line gives the same result at any time.
 * The runner relies on these checks: it uses the numbers of seed and set-int without testing them
 * again.
 */
#include "app/ScriptLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engine/core/Utf8.h"

namespace kp {
namespace {

// The largest size_t, so no argument count can exceed it.
constexpr std::size_t kAny = ~std::size_t{0};

struct Syntax {
    std::string_view command;
    std::size_t minArgs;
    std::size_t maxArgs;
};

// The commands and how many arguments each takes.
constexpr Syntax kSyntax[] = {
    {"seed", 1, 1},     {"set-int", 2, 2}, {"set-text", 1, kAny}, {"delete", 1, 1},  {"ads", 2, 2},  {"reward", 0, 0},
    {"close-ad", 0, 0}, {"remote", 1, 2},  {"launch", 0, 0},      {"restart", 0, 0}, {"wait", 1, 1}, {"frames", 1, 1},
    {"clock", 1, 1},    {"trace", 2, 2},   {"dump", 1, 2},        {"call", 2, kAny}, {"tap", 1, 1},  {"touch", 3, 4},
    {"key", 2, 2},      {"open", 1, 1},    {"files", 1, 1},       {"close", 0, 0},   {"gate", 1, 1},
};

// A fixed ASCII set, independent of the locale. Bytes of multi-byte UTF-8 characters are all 0x80
// or above, so no character is cut in two.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Count(std::size_t n) { return n == 1 ? "1 argument" : std::to_string(n) + " arguments"; }

// For error texts: touch gives "3 to 4 arguments", call gives "at least 2 arguments", seed gives
// "1 argument".
std::string Takes(const Syntax& syntax) {
    if (syntax.maxArgs == kAny) return "at least " + Count(syntax.minArgs);
    if (syntax.minArgs == syntax.maxArgs) return Count(syntax.minArgs);
    return std::to_string(syntax.minArgs) + " to " + Count(syntax.maxArgs);
}

}  // namespace

// from_chars skips no blanks, takes no leading '+' and stops at the first character that does not
// fit, so comparing `end` refuses "12x". A value beyond 64 bits is refused through `error`.
std::optional<std::int64_t> ScriptLine::Integer(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// from_chars also reads "inf" and "nan", hence the test for a finite value.
std::optional<double> ScriptLine::Number(std::string_view text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<ScriptLine> ScriptLine::Parse(std::string_view raw, std::string& error) {
    if (!Utf8::IsValid(raw)) {
        error = "the line is not UTF-8: " + Utf8::Repaired(raw);
        return std::nullopt;
    }
    // The cut comes before any splitting, so a '#' inside a set-text value starts a comment too.
    const std::string_view line = raw.substr(0, raw.find('#'));
    ScriptLine out;
    std::size_t textStart = std::string_view::npos;
    for (std::size_t at = 0; at < line.size();) {
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        if (out.command.empty()) {
            out.command = line.substr(at, end - at);
        } else {
            // Marks where the second argument begins. In "set-text name  a  b" that is the "a", so
            // the text becomes "a  b" with both blanks, which joining the split arguments would
            // lose.
            if (out.args.size() == 1 && textStart == std::string_view::npos) textStart = at;
            out.args.emplace_back(line.substr(at, end - at));
        }
        at = end;
    }
    if (out.command.empty()) return out;

    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax) {
        if (s.command == out.command) syntax = &s;
    }
    if (!syntax) {
        error = "unknown command: " + std::string(raw);
        return std::nullopt;
    }
    const std::size_t n = out.args.size();
    // The table's 1 to 2 for remote is narrowed by its first word: "remote unavailable" takes
    // exactly one argument, "remote delay 2" exactly two.
    const bool oneWordRemote =
        out.command == "remote" && n >= 1 && (out.args[0] == "unavailable" || out.args[0] == "fetch-fails");
    const std::size_t maxArgs = oneWordRemote ? 1 : syntax->maxArgs;
    const std::size_t minArgs = out.command == "remote" && !oneWordRemote ? 2 : syntax->minArgs;
    if (n < minArgs || n > maxArgs) {
        error = (n < minArgs ? "too few arguments (" : "too many arguments (") + out.command + " takes " +
                Takes(Syntax{out.command, minArgs, maxArgs}) + "): " + std::string(raw);
        return std::nullopt;
    }

    if (out.command == "set-text" && textStart != std::string_view::npos) {
        std::string_view rest = line.substr(textStart);
        while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
        out.text = rest;
    } else if (out.command == "wait") {
        const auto seconds = Number(out.args[0]);
        // The limit is tested on the double, before llround, so a huge number cannot overflow the
        // conversion. The cap is 50 * 86400 = 4320000 frames.
        if (!seconds || *seconds < 0 || *seconds * kFramesPerSecond > double(kMaxFrames)) {
            error = "bad wait (0 to 86400 seconds): " + out.args[0];
            return std::nullopt;
        }
        // Rounds to the nearest frame, halves up: 0.25 s is 12.5 frames and becomes 13, 0.005 s
        // becomes 0.
        out.frames = std::llround(*seconds * kFramesPerSecond);
    } else if (out.command == "seed" || out.command == "set-int") {
        // The last argument is seed's only one and set-int's value after the key.
        const std::string& arg = out.args.back();
        const auto v = Integer(arg);
        const bool seed = out.command == "seed";
        if (!v || (seed ? *v < 0 : (*v < INT32_MIN || *v > INT32_MAX))) {
            error = (seed ? "bad seed: " : "bad integer: ") + arg;
            return std::nullopt;
        }
    } else if (out.command == "touch") {
        const bool phase = out.args[0] == "down" || out.args[0] == "move" || out.args[0] == "up";
        const auto id = n == 4 ? Integer(out.args[3]) : std::optional<std::int64_t>(0);
        if (!phase || !Number(out.args[1]) || !Number(out.args[2])) {
            error = "usage: touch down|move|up X Y [ID]: " + std::string(raw);
            return std::nullopt;
        }
        // A missing ID counts as 0 and passes, so args[3] is read only when it exists.
        if (!id || *id < 0 || *id > INT32_MAX) {
            error = "touch: bad id " + out.args[3] + " (0 or more)";
            return std::nullopt;
        }
    } else if (out.command == "frames") {
        const auto frames = Integer(out.args[0]);
        if (!frames || *frames < 0 || *frames > kMaxFrames) {
            error = "bad frame count (0 to " + std::to_string(kMaxFrames) + "): " + out.args[0];
            return std::nullopt;
        }
        out.frames = *frames;
    }
    return out;
}

}  // namespace kp
