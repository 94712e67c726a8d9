// app: replays a runner script in a desktop session with the window open, one frame per
// loop turn. Input lines go through the session's own input path, so a recorded session
// replays exactly; other runner lines go to the app as the runner would send them.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace kp {

class DesktopSession;

class DesktopScriptPlayer {
public:
    DesktopScriptPlayer(DesktopSession& session, std::istream& script);

    // Runs lines up to the next frame, then that frame. False once the script has ended
    // (and every frame it asked for has run).
    bool Step();
    // Lines the player could not run, with their line numbers.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void RunLine(const std::string& line);
    void Error(const std::string& text);

    DesktopSession& session_;
    std::istream& script_;
    std::int64_t pendingFrames_ = 0;
    int lineNumber_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace kp
