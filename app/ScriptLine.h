// app: one line of the script language that kidplay-run and the desktop game's --script read.
// A command word, its arguments separated by blanks, '#' to the end of the line a comment.
// Parse checks what needs no running app: the line is UTF-8, the command is known, it has the
// right number of arguments and its frame counts are numbers within the cap.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

struct ScriptLine {
    // wait and frames run at most one simulated day a line.
    static constexpr std::int64_t kFramesPerSecond = 50;
    static constexpr std::int64_t kMaxFrames = kFramesPerSecond * 60 * 60 * 24;

    std::string command;  // empty for a blank or comment-only line
    std::vector<std::string> args;
    std::string text;         // set-text: the rest of the line after the key, blanks inside kept
    std::int64_t frames = 0;  // wait, frames: how many frames to run

    // The line, or nullopt with the reason in error.
    static std::optional<ScriptLine> Parse(std::string_view raw, std::string& error);

    // A whole decimal integer ("-12"), nothing else around it.
    static std::optional<std::int64_t> Integer(std::string_view text);
    // A whole finite decimal number ("2.5", "1e3").
    static std::optional<double> Number(std::string_view text);
};

}  // namespace kp
