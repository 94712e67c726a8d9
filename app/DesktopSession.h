// app: one desktop session: a run of the app at 50 frames a second, the game's input, the ad
// card, drawing to an SDL backend and an optional recording. The window, the audio device
// and the event pump belong to the main; tests drive a session without any of them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/DesktopAdCard.h"
#include "app/DesktopInput.h"
#include "engine/core/WallClock.h"
#include "engine/render/DrawList.h"

namespace kp {

class AppHost;
class World;
class DesktopRecorder;

enum class DesktopAds { Ready, Unready, Off };

struct DesktopConfig {
    std::uint64_t seed = 0;
    std::filesystem::path dataDir;   // empty: stored settings in memory
    std::filesystem::path assetDir;  // empty: the build's baked assets
    std::string remoteConfig;        // remote configuration address; empty: not configured
    DesktopAds ads = DesktopAds::Ready;
    // Runs the launch scene's wait at full speed, undrawn, until the menu is loaded.
    bool skipLaunchWait = false;
};

class DesktopSession {
public:
    static constexpr double kFrameSeconds = 0.02;
    // The launch wait is run through for at most this many frames.
    static constexpr int kMaxLaunchFrames = 50 * 10;

    explicit DesktopSession(DesktopConfig config);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Not owned; null draws nowhere.
    void SetOutput(DrawBackend* output) { output_ = output; }
    // An audio device pulls the mixer; without one each frame advances it by itself.
    void SetAudioDevice(bool running) { audioDevice_ = running; }
    // Not owned; null records nothing. The owner calls its Finish when the session ends.
    void SetRecorder(DesktopRecorder* recorder) { recorder_ = recorder; }
    // A replayed script rewards and closes ads itself; the card then only shows.
    void SetReplaying(bool replaying);
    // Keeps a trace of scene loads, settings, sound groups and each frame's input (tests).
    void SetTracing(bool on) { tracing_ = on; }
    const std::vector<std::string>& trace() const { return trace_; }

    // Starts a run (a second call restarts it), then runs the launch wait through if asked.
    // The wall clock starts at the first launch (whole seconds, recorded as a "clock" line)
    // and moves on with the frames, so a replay reads the same times.
    void Launch();
    // Sets the wall clock now (a script's "clock" line).
    void SetClock(WallClock::TimePoint utc, int localOffsetSeconds);
    // One frame of 1/50 s: the ad card, then the game's frame, drawn to the output.
    void Frame();
    // Input for the next frame. Presses go to the ad card while it is up.
    void Handle(const DesktopEvent& e);
    // The window's close button: the app decides (it asks first on the way out).
    void RequestClose();
    // The ad network reports the reward / closes its ad (script lines).
    void Reward();
    void CloseAd();

    bool running() const;
    bool quit() const { return quit_; }
    AppHost& host() { return *host_; }
    World* world();
    std::int64_t frames() const { return frames_; }
    const DesktopAdCard& card() const { return card_; }
    const DesktopConfig& config() const { return config_; }

private:
    class Output;
    void OnRunStarting(World& w);
    void TraceLine(const std::string& line);
    void TraceInput();
    void Record(DesktopAdCard::Action action);
    void Draw(const DrawList& list, Color clear);
    void ApplyClock();
    // Feeds, records and tracks what is held.
    void Touch(DesktopEvent::Kind kind, int finger, Vector2 at);
    void Key(KeyCode key, bool down);

    DesktopConfig config_;
    std::unique_ptr<Output> frameOutput_;
    std::unique_ptr<AppHost> host_;
    DrawBackend* output_ = nullptr;
    DesktopRecorder* recorder_ = nullptr;
    DesktopAdCard card_;
    DrawList composed_;
    bool audioDevice_ = false;
    bool drawing_ = true;
    bool tracing_ = false;
    bool quit_ = false;
    std::int64_t frames_ = 0;
    std::vector<std::string> trace_;
    std::map<int, Vector2> held_;  // fingers down, at their last position
    std::set<KeyCode> heldKeys_;
    std::optional<WallClock::TimePoint> clockBase_;
    int clockOffset_ = 0;
    std::int64_t clockBaseFrame_ = 0;
};

}  // namespace kp
