/*
 * Drives the app frame by frame and stands between desktop events and the game's input. Touches
 * and keys pass a filter that keeps presses from the game while the ad card shows, drops those
 * that do not fit what is held, and records the rest before the game sees them. A frame advances
 * the card, the world and the mixer in that order, and the frame count is the time base for the
 * wall clock and the trace. Drawing comes back through a small backend, so the card can be added.
 * Launch comes first: without a run, frames and input are ignored.
 */
#include "app/DesktopSession.h"

#include <cstdio>

#include "app/AppHost.h"
#include "app/DesktopKeys.h"
#include "app/DesktopRecorder.h"
#include "app/DesktopUrlOpener.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/storage/SettingsStore.h"

namespace kp {

namespace {

// "2026-12-23T11:15:00+01:00": local time and its offset, as the runner's "clock" line reads it.
std::string ClockText(WallClock::TimePoint utc, int offset) {
    const CivilTime c = WallClock::ToCivil(utc, offset);
    // The sign is printed apart, so the division works on a positive number: -5400 seconds gives
    // 90 minutes and "-01:30".
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return buf;
}

}  // namespace

// Hands the render module's list to the session, which adds the ad card and draws it.
class DesktopSession::Output final : public DrawBackend {
public:
    explicit Output(DesktopSession& s) : session_(s) {}
    void Draw(const DrawList& list, Color clear) override { session_.Draw(list, clear); }

private:
    DesktopSession& session_;
};

DesktopSession::DesktopSession(DesktopConfig config)
    : config_(std::move(config)), frameOutput_(std::make_unique<Output>(*this)) {
    AppOptions options;
    options.seed = config_.seed;
    options.dataDir = config_.dataDir;
    options.assetDir = config_.assetDir;
    options.remoteConfigAddress = config_.remoteConfig;
    options.makeUrlOpener = [] { return std::make_unique<DesktopUrlOpener>(); };
    options.onRunStarting = [this](World& w) { OnRunStarting(w); };
    host_ = std::make_unique<AppHost>(std::move(options));
    // Only Unready makes the network refuse; Off still fills, and the card learns of it through
    // Configure below.
    const bool fills = config_.ads != DesktopAds::Unready;
    host_->SetInterstitialFill(fills);
    host_->SetRewardedAvailable(fills);
    card_.Configure(true, config_.ads == DesktopAds::Off);

    host_->settings().SetObserver([this](const std::string& key, const SettingsStore::Value* v) {
        if (!tracing_) return;
        if (!v)
            TraceLine("setting " + key + " deleted");
        else
            TraceLine("setting " + key + " = " +
                      (v->kind == SettingsStore::Kind::Int ? std::to_string(v->number) : v->text));
    });
    host_->soundBank().SetObserver([this](const SoundBank::Event& e) {
        // Indexed by the value of op, so the names must stay in the order of that enum.
        static const char* ops[] = {"play", "stop", "stop_all"};
        if (tracing_) TraceLine(std::string("sound ") + ops[static_cast<int>(e.op)] + " " + e.group);
    });
}

// The host goes first because its observers and run hooks write into trace_. Members are destroyed
// in reverse order of declaration, so without the reset trace_ would be gone before the host.
DesktopSession::~DesktopSession() { host_.reset(); }

World* DesktopSession::world() { return host_->world(); }
bool DesktopSession::running() const { return host_->running(); }

void DesktopSession::SetReplaying(bool replaying) { card_.Configure(!replaying, config_.ads == DesktopAds::Off); }

void DesktopSession::SetClock(WallClock::TimePoint utc, int localOffsetSeconds) {
    clockBase_ = utc;
    clockOffset_ = localOffsetSeconds;
    // Elapsed time is counted from this frame on, so setting the clock in mid-session does not add
    // the frames already run.
    clockBaseFrame_ = frames_;
    ApplyClock();
}

void DesktopSession::ApplyClock() {
    World* w = world();
    if (!w || !clockBase_) return;
    // Time comes from the frame count at 20,000 microseconds a frame: 150 frames after the base
    // the clock stands 3 seconds later. A restarted run gets the time reached so far, not the base
    // again.
    const auto since = std::chrono::microseconds((frames_ - clockBaseFrame_) * 20'000);
    w->clock().Set(*clockBase_ + std::chrono::duration_cast<WallClock::TimePoint::duration>(since), clockOffset_,
                   w->realTicks());
}

void DesktopSession::OnRunStarting(World& w) {
    w.Get<InputModule>();
    // The backend and hooks are set on the run's own world, so a new run needs them attached
    // again.
    w.Get<RenderModule>().SetBackend(frameOutput_.get());
    ApplyClock();  // the host's world is already in place
    host_->ads()->SetCallObserver([this](std::string_view call) {
        if (tracing_) TraceLine("ad " + std::string(call));
    });
    w.hooks().sceneLoaded = [this](const std::string& name, int index) {
        if (tracing_) TraceLine("scene " + name + " " + std::to_string(index));
    };
}

void DesktopSession::Launch() {
    quit_ = false;
    held_.clear();  // a new run's input starts with nothing held
    heldKeys_.clear();
    // A clock set before, by a script line or an earlier launch, is kept. The time is cut to whole
    // seconds because the recorded text has no fraction, and a replay would otherwise start at a
    // slightly different time.
    if (!clockBase_) {
        WallClock real;
        SetClock(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()), real.localOffsetSeconds());
        if (recorder_) recorder_->Line("clock " + ClockText(*clockBase_, clockOffset_));
    }
    host_->StartRun();
    if (recorder_) recorder_->Launch();
    if (!config_.skipLaunchWait) return;
    drawing_ = false;
    World* w = world();
    const std::string& menu = w->scenes().NameAt(1);
    // running() is asked before w is used, since Frame may end the run. At 50 frames a second the
    // limit of 500 frames is 10 seconds.
    for (int i = 0; i < kMaxLaunchFrames && running() && w->scenes().activeSceneName() != menu; ++i) Frame();
    drawing_ = true;
}

void DesktopSession::Frame() {
    if (!running()) return;
    // The card acts before the tick and is recorded before FrameDone, so a replay puts the reward
    // or the closing ahead of the same frame.
    Record(card_.Update(host_->ads()));
    World& w = *world();
    w.Tick(kFrameSeconds);
    if (audioDevice_)
        host_->mixer().Refill();
    else
        host_->mixer().Advance(kFrameSeconds);
    ++frames_;
    if (recorder_) recorder_->FrameDone();
    if (tracing_) TraceInput();
    // Ending the run comes last, because the steps above still use its world.
    if (w.quitRequested()) {
        quit_ = true;
        host_->EndRun();
    }
}

void DesktopSession::Handle(const DesktopEvent& e) {
    using Kind = DesktopEvent::Kind;
    if (!running()) return;
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: {
            const bool held = held_.count(e.finger) != 0;
            // An ad covers the game: presses go to the card; a finger already down may still lift.
            if (card_.shown() && !(e.kind == Kind::TouchUp && held)) {
                DesktopAdCard::Action action;
                if (e.kind == Kind::TouchDown && card_.Press(e.position, host_->ads(), action)) Record(action);
                return;
            }
            if ((e.kind == Kind::TouchDown) == held) return;  // a second down, or a move or up without one
            Touch(e.kind, e.finger, e.position);
            return;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const bool held = heldKeys_.count(e.key) != 0;
            if (card_.shown() && !(e.kind == Kind::KeyUp && held)) {
                // The back key closes the card once it may be closed.
                if (e.kind == Kind::KeyDown && e.key == KeyCode::Escape) Record(card_.Back(host_->ads()));
                return;
            }
            // Drops a repeated down of a held key and an up for a key that is not down.
            if ((e.kind == Kind::KeyDown) == held) return;
            Key(e.key, e.kind == Kind::KeyDown);
            return;
        }
        case Kind::FocusLost: {
            // Everything held lets go where it is, as recorded lines, so a replay sees the same.
            const auto fingers = held_;
            for (const auto& [finger, at] : fingers) Touch(Kind::TouchUp, finger, at);
            const auto keys = heldKeys_;
            for (KeyCode key : keys) Key(key, false);
            return;
        }
        case Kind::Paused:
        case Kind::Resumed: world()->SetApplicationPaused(e.kind == Kind::Paused); return;
        case Kind::Resized:
        case Kind::Quit: return;
    }
}

void DesktopSession::RequestClose() {
    if (running()) world()->RequestClose();
}

void DesktopSession::Touch(DesktopEvent::Kind kind, int finger, Vector2 at) {
    using Kind = DesktopEvent::Kind;
    InputModule& input = world()->Get<InputModule>();
    const char* phase = kind == Kind::TouchDown ? "down" : kind == Kind::TouchMove ? "move" : "up";
    if (recorder_) recorder_->Touch(phase, at, finger);
    if (kind == Kind::TouchDown) input.TouchBegan(finger, at);
    if (kind == Kind::TouchMove) input.TouchMoved(finger, at);
    if (kind == Kind::TouchUp) input.TouchEnded(finger, at);
    // The last position is kept so that losing focus can lift the finger where it was.
    if (kind == Kind::TouchUp)
        held_.erase(finger);
    else
        held_[finger] = at;
}

void DesktopSession::Key(KeyCode key, bool down) {
    if (recorder_) recorder_->Key(KeyName(key), down);
    world()->Get<InputModule>().Key(key, down);
    if (down)
        heldKeys_.insert(key);
    else
        heldKeys_.erase(key);
}

void DesktopSession::Reward() {
    if (running()) host_->ads()->ReportReward();
}

void DesktopSession::CloseAd() {
    if (running()) host_->ads()->CloseShownAd();
}

void DesktopSession::Record(DesktopAdCard::Action action) {
    if (!recorder_ || action == DesktopAdCard::Action::None) return;
    recorder_->Line(action == DesktopAdCard::Action::Reward ? "reward" : "close-ad");
}

void DesktopSession::Draw(const DrawList& list, Color clear) {
    if (!drawing_ || !output_) return;
    if (!card_.shown()) {
        output_->Draw(list, clear);
        return;
    }
    // The list passed in is const, so the card is added to a copy, after the game's items.
    composed_.items() = list.items();
    card_.AppendTo(composed_);
    output_->Draw(composed_, clear);
}

// The number is the count of finished frames. Within the first frame's tick it is 0, while that
// frame's input, traced after the count goes up, carries 1.
void DesktopSession::TraceLine(const std::string& line) { trace_.push_back(std::to_string(frames_) + ": " + line); }

void DesktopSession::TraceInput() {
    const InputModule& input = world()->Get<InputModule>();
    static const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
    for (const kp::Touch& t : input.touches()) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "touch %d %s %.3f %.3f", t.fingerId, phases[static_cast<int>(t.phase)],
                      double(t.position.x), double(t.position.y));
        TraceLine(buf);
    }
    if (input.GetKeyDown(KeyCode::Escape)) TraceLine("key escape down");
    if (input.GetKeyUp(KeyCode::Escape)) TraceLine("key escape up");
}

}  // namespace kp
