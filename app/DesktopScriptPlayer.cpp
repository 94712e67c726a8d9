/*
 * Reads a script line by line and turns it into calls on the session, its host or its world. Lines
 * take effect at once until one asks for frames; then each Step runs a single frame, and reading
 * goes on when the count is down to zero. Input lines therefore act on the frame that follows
 * them. A line that cannot be run is noted with its number, and the script carries on with the
 * next one.
 */
#include "app/DesktopScriptPlayer.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/AppHost.h"
#include "app/DesktopKeys.h"
#include "app/DesktopSession.h"
#include "app/RunnerInput.h"
#include "app/ScriptLine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"

namespace kp {
namespace {

template <class T>
bool Parse(const std::string& s, T& out) {
    // The whole text must be the number: "12" passes, "12x" fails because ptr stops at the x, and
    // an empty string fails too. A failed parse may still have changed out, as "12x" does.
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

DesktopScriptPlayer::DesktopScriptPlayer(DesktopSession& session, std::istream& script)
    : session_(session), script_(script) {
    // Set before the first line runs, so the ad card leaves rewards and closing to the script's
    // own lines.
    session_.SetReplaying(true);
}

bool DesktopScriptPlayer::Step() {
    std::string line;
    // Touch lines in a row all reach the same frame, since they leave pendingFrames_ at 0. Lines
    // after the last frame request still run here, and then Step returns false because no frame is
    // left.
    while (pendingFrames_ == 0 && std::getline(script_, line)) {
        ++lineNumber_;
        RunLine(line);
    }
    if (pendingFrames_ == 0) return false;
    // The count goes down even when no run is active, so a script whose game has quit still gets
    // to a later "launch" line.
    --pendingFrames_;
    if (session_.running()) session_.Frame();
    return true;
}

void DesktopScriptPlayer::Error(const std::string& text) {
    errors_.push_back("line " + std::to_string(lineNumber_) + ": " + text);
    Debug::Log("script: " + errors_.back());
}

void DesktopScriptPlayer::RunLine(const std::string& line) {
    std::string parseError;
    const std::optional<ScriptLine> parsed = ScriptLine::Parse(line, parseError);
    if (!parsed) return Error(parseError);
    if (parsed->command.empty()) return;
    std::vector<std::string> t{parsed->command};
    t.insert(t.end(), parsed->args.begin(), parsed->args.end());
    const std::string& cmd = t[0];
    AppHost& host = session_.host();
    // A missing argument reads as an empty string, which fails the comparisons and number parses
    // below: "key escape" has no arg(2) and becomes a bad key line. The string is static because a
    // reference to it is returned.
    auto arg = [&](std::size_t i) -> const std::string& {
        static const std::string none;
        return i < t.size() ? t[i] : none;
    };
    if (cmd == "seed") {
        std::uint64_t seed = 0;
        if (!Parse(arg(1), seed)) return Error("bad seed: " + line);
        host.SetSeed(seed);
    } else if (cmd == "ads") {
        if (arg(1) == "interstitial" && (arg(2) == "ready" || arg(2) == "unready"))
            host.SetInterstitialFill(arg(2) == "ready");
        else if (arg(1) == "rewarded" && (arg(2) == "available" || arg(2) == "unavailable"))
            host.SetRewardedAvailable(arg(2) == "available");
        else
            Error("unknown ads line: " + line);
    } else if (cmd == "launch" || cmd == "restart") {
        session_.Launch();
    } else if (cmd == "frames" || cmd == "wait") {
        pendingFrames_ = parsed->frames;
    } else if (cmd == "touch") {
        DesktopEvent e;
        float x = 0, y = 0;
        int finger = 0;
        static const std::pair<const char*, DesktopEvent::Kind> phases[] = {{"down", DesktopEvent::Kind::TouchDown},
                                                                            {"move", DesktopEvent::Kind::TouchMove},
                                                                            {"up", DesktopEvent::Kind::TouchUp}};
        bool known = false;
        for (const auto& [name, kind] : phases)
            if (arg(1) == name) known = true, e.kind = kind;
        // The finger may be left out and is then 0, but x and y are required. "touch down 10 20"
        // has four words and passes.
        if (!known || !Parse(arg(2), x) || !Parse(arg(3), y) || (t.size() > 4 && !Parse(arg(4), finger)))
            return Error("bad touch line: " + line);
        e.position = {x, y};
        e.finger = finger;
        session_.Handle(e);
    } else if (cmd == "key") {
        const auto key = KeyFromName(arg(1));
        if (!key || (arg(2) != "down" && arg(2) != "up" && arg(2) != "press")) return Error("bad key line: " + line);
        DesktopEvent e;
        e.key = *key;
        e.kind = arg(2) == "up" ? DesktopEvent::Kind::KeyUp : DesktopEvent::Kind::KeyDown;
        session_.Handle(e);
        // As in the runner: down and up at once (the input module shows the release a frame
        // later by itself), then two frames.
        if (arg(2) == "press") {
            e.kind = DesktopEvent::Kind::KeyUp;
            session_.Handle(e);
            pendingFrames_ = 2;
        }
    } else if (cmd == "clock") {
        int offset = 0;
        const auto when = WallClock::ParseIso8601(arg(1), &offset);
        if (!when) return Error("bad clock: " + line);
        session_.SetClock(*when, offset);
    } else if (cmd == "reward") {
        session_.Reward();
    } else if (cmd == "close-ad") {
        session_.CloseAd();
    } else if (cmd == "set-int") {
        int v = 0;
        if (t.size() < 3 || !Parse(arg(2), v)) return Error("bad set-int line: " + line);
        host.settings().SetInt(arg(1), v);
    } else if (cmd == "set-text") {
        if (t.size() < 2) return Error("bad set-text line: " + line);
        host.settings().SetString(arg(1), parsed->text);
    } else if (cmd == "delete") {
        if (t.size() < 2) return Error("bad delete line: " + line);
        host.settings().DeleteKey(arg(1));
    } else if (cmd == "call") {
        if (t.size() < 3 || !session_.world()) return Error("bad call line: " + line);
        std::string error;
        // The size test above makes begin() + 3 valid. Word 1 is the target, word 2 the operation,
        // and the rest are its arguments, possibly none.
        if (!RunnerInput::Call(*session_.world(), arg(1), arg(2), std::vector<std::string>(t.begin() + 3, t.end()),
                               error))
            Error(error);
    } else if (cmd == "tap") {
        // As in the runner: down and up at the object's centre, through the session's own
        // input path (so the ad card takes it when it covers the game), then two frames.
        if (!session_.world()) return Error("tap before launch: " + line);
        std::string error;
        // The point is worked out before any further frame runs, and both touch events use it, so
        // the finger lifts exactly where it landed.
        const auto at = RunnerInput::TapPoint(*session_.world(), arg(1), error);
        if (!at) return Error(error);
        DesktopEvent e;
        e.finger = RunnerInput::kTapFinger;
        e.position = *at;
        e.kind = DesktopEvent::Kind::TouchDown;
        session_.Handle(e);
        e.kind = DesktopEvent::Kind::TouchUp;
        session_.Handle(e);
        pendingFrames_ = 2;
    } else if (cmd == "close") {
        session_.RequestClose();
    } else if (cmd == "open") {
        // As in the runner: a scene of the build list by name, as a menu or back button loads it.
        World* w = session_.world();
        if (!w) return Error("open before launch: " + line);
        // An unknown name is reported here as a script error, before the scene manager is asked to
        // load it.
        if (w->scenes().IndexOf(arg(1)) < 0) return Error("no scene named " + arg(1));
        w->scenes().LoadScene(arg(1));
    } else if (cmd == "remote" || cmd == "trace" || cmd == "dump" || cmd == "files") {
        // These need the runner's fakes, its trace or its event-system lookups.
        Debug::Log("script: kidplay-run only, skipped: " + line);
    } else {
        Error("unknown command: " + line);
    }
}

}  // namespace kp
