/*
 * Runs a script against an AppHost and writes what the app does as one JSON object a line. The
 * constructor hands the host its factories and hooks the observers of the engine's parts; they all
 * end in Impl::Emit, which stamps the line with simulated time. RunLine parses and carries out one
 * command, and simulated time moves only in Frames, 0.02 s a step. Several observers are static,
 * so they are shared by the process and the destructor has to unhook them. The first error marks
 * the runner as failed for good.
 */
#include "app/ScriptRunner.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/AppHost.h"
#include "app/RunnerInput.h"
#include "app/RunnerProbe.h"
#include "app/ScriptLine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/UrlOpener.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/UserFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ParentalGate.h"

namespace kp {

using Json = nlohmann::ordered_json;

namespace {

std::string HexColour(Color c) {
    const Color32 c32 = Color32::From(c);
    // Nine characters, '#' and four pairs of hex digits, plus the closing zero.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c32.r, c32.g, c32.b, c32.a);
    return text;
}

// Text is looked for before Image, so an object with both is reported by its text. One with
// neither gives only its path and whether it is active, and "bold" appears only when it is true.
Json UiState(GameObject& g) {
    Json j{{"kind", "ui"}, {"path", g.Path()}, {"active", g.activeInHierarchy()}};
    if (const Text* text = g.GetComponent<Text>()) {
        j["text"] = text->text;
        j["color"] = HexColour(text->color);
        if (text->bold) j["bold"] = true;
    } else if (const Image* image = g.GetComponent<Image>()) {
        j["sprite"] = image->sprite;
        j["color"] = HexColour(image->color);
    }
    return j;
}

// Writes an event to the trace and then passes it on to the wrapped service, if there is one.
// Parameters go out as [key, value] pairs, which keeps their order.
class TracingAnalytics final : public AnalyticsService {
public:
    TracingAnalytics(std::unique_ptr<AnalyticsService> inner, std::function<void(Json)> emit)
        : inner_(std::move(inner)), emit_(std::move(emit)) {}
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        Json ps = Json::array();
        for (const auto& [k, v] : params) ps.push_back(Json::array({k, v}));
        emit_(Json{{"kind", "analytics"}, {"event", name}, {"params", ps}});
        if (inner_) inner_->LogEvent(name, params);
    }

private:
    std::unique_ptr<AnalyticsService> inner_;
    std::function<void(Json)> emit_;
};

// Puts the address in the trace in place of opening it, so a script run starts no browser.
class TracingUrlOpener final : public UrlOpener {
public:
    explicit TracingUrlOpener(std::function<void(Json)> emit) : emit_(std::move(emit)) {}

protected:
    void Launch(const std::string& url) override { emit_(Json{{"kind", "url"}, {"url", url}}); }

private:
    std::function<void(Json)> emit_;
};

Json SettingValue(const SettingsStore::Value& v) {
    return v.kind == SettingsStore::Kind::Int ? Json(v.number) : Json(v.text);
}

}  // namespace

// The runner's state, which outlives single runs of the app: a restart keeps the simulated time,
// the remote settings and the wall clock.
struct ScriptRunner::Impl {
    std::ostream& out;
    RunnerOptions options;
    std::int64_t ticks = 0;  // simulated real time since the first launch, in microseconds
    bool launched = false;
    bool traceActive = false;
    // Set by Error and not cleared again, so RunLine returns false from then on.
    bool failed = false;
    std::string lockError;  // the data folder is another process's: nothing runs

    // Remote configuration as the script describes it.
    std::map<std::string, double> remoteValues;
    // The script can switch this and remoteFails on but not off; they hold for later launches too.
    bool remoteUnavailable = false;
    bool remoteFails = false;
    double remoteDelay = 0;
    // Not owned: it points into the service handed to the app. It must be null before that run is
    // ended or replaced, or Frames would use a dead object.
    FakeRemoteConfig* remote = nullptr;
    // How many of the current fake's fetches already have an entry in fetchDue.
    int fetchesSeen = 0;
    // When each waiting fetch is to complete, in ticks, in the order the fetches were seen.
    std::vector<std::int64_t> fetchDue;

    // Wall clock: the script's value (or the real time at start), advancing with simulated time.
    std::optional<WallClock::TimePoint> wallBase;
    // The value of `ticks` at which wallBase was true.
    std::int64_t wallBaseTicks = 0;
    int localOffset = 0;

    RunnerProbe probe;  // frame CPU time and memory, for "dump process"

    Impl(std::ostream& o, RunnerOptions opt) : out(o), options(std::move(opt)) {}

    void Emit(Json j) {
        Json line;
        // Microseconds to seconds with two decimals: 1020000 / 1e4 = 102, and 102 / 100 = 1.02.
        // Set first, it also leads the line, because ordered_json keeps the order of insertion.
        line["t"] = std::round(double(ticks) / 1e4) / 100.0;
        for (auto& [k, v] : j.items()) line[k] = v;
        // Stored texts and object names may hold any bytes: replaced, never thrown.
        out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        // Flushed line by line, so that the trace up to a crash is not lost in the stream's
        // buffer.
        out.flush();
    }
    void Error(const std::string& text) {
        Emit(Json{{"kind", "error"}, {"text", text}});
        failed = true;
    }
    // Needs wallBase to be set. A base of 12:00:00 taken at tick 2000000 gives 12:00:03 at tick
    // 5000000.
    WallClock::TimePoint WallNow() const {
        return *wallBase + std::chrono::duration_cast<WallClock::TimePoint::duration>(
                               std::chrono::microseconds(ticks - wallBaseTicks));
    }
};

// The log sink comes first so that messages from building the host are traced. The callbacks given
// to the host go through impl_ and host_ when they are called, so onRunStarting must not run
// before host_ is assigned.
ScriptRunner::ScriptRunner(RunnerOptions options, std::ostream& trace) : impl_(std::make_unique<Impl>(trace, options)) {
    Impl& I = *impl_;
    Debug::SetSink([this](std::string_view line) { impl_->Emit(Json{{"kind", "log"}, {"text", std::string(line)}}); });

    AppOptions app;
    app.seed = options.seed;
    app.dataDir = options.dataDir;
    app.settings = options.settings;
    if (!options.dataDir.empty()) {
        lock_ = DataDirLock::Acquire(options.dataDir, I.lockError);
        // Without the lock the folder belongs to another process. The host is still built, but
        // without the folder, and Run and RunLine refuse to work with lockError.
        if (!lock_) app.dataDir.clear();
    }
    app.assetDir = options.assetDir;
    // Makes a fresh fake for a run from what the script has said so far, which is why "remote"
    // lines work before launch as well as after.
    app.makeRemoteConfig = [this](World& w) -> std::unique_ptr<RemoteConfigService> {
        Impl& I = *impl_;
        auto fake = std::make_unique<FakeRemoteConfig>(w.mainQueue());
        for (const auto& [k, v] : I.remoteValues) fake->SetServerValue(k, v);
        fake->SetDependencyStatus(I.remoteUnavailable ? DependencyStatus::UnavailableOther
                                                      : DependencyStatus::Available);
        fake->SetFetchOutcome(I.remoteFails ? FetchStatus::Faulted : FetchStatus::Completed);
        // Held fetches wait for CompleteFetch, so Frames decides when the answer arrives and the
        // script's delay applies.
        fake->SetHoldFetches(true);
        I.remote = fake.get();
        // The counters belong to the previous fake; kept, they would hide the new one's first
        // fetches or complete some it did not start.
        I.fetchesSeen = 0;
        I.fetchDue.clear();
        return fake;
    };
    app.makeUrlOpener = [this] {
        return std::make_unique<TracingUrlOpener>([this](Json j) { impl_->Emit(std::move(j)); });
    };
    app.wrapAnalytics = [this](std::unique_ptr<AnalyticsService> inner) -> std::unique_ptr<AnalyticsService> {
        return std::make_unique<TracingAnalytics>(std::move(inner), [this](Json j) { impl_->Emit(std::move(j)); });
    };
    // The hooks and the clock sit on the World, so they are set up again for each run that starts.
    app.onRunStarting = [this](World& w) {
        Impl& I = *impl_;
        w.hooks().sceneLoaded = [this](const std::string& name, int index) {
            impl_->probe.SceneLoaded();
            impl_->Emit(Json{{"kind", "scene"}, {"name", name}, {"index", index}});
        };
        w.hooks().timeScaleChanged = [this](float v) { impl_->Emit(Json{{"kind", "timescale"}, {"value", v}}); };
        w.hooks().quit = [this] { impl_->Emit(Json{{"kind", "quit"}}); };
        w.hooks().activeChanged = [this](GameObject& g, bool on) {
            // The flag is read at the event, so "trace active on" takes effect in the middle of a
            // run.
            if (impl_->traceActive) impl_->Emit(Json{{"kind", "active"}, {"path", g.Path()}, {"value", on}});
        };
        // The real time is taken only if no "clock" line came first, and only once: later runs
        // carry on from the same base.
        if (!I.wallBase) {
            I.wallBase = std::chrono::system_clock::now();
            I.wallBaseTicks = I.ticks;
            I.localOffset = WallClock().localOffsetSeconds();
        }
        w.clock().Set(I.WallNow(), I.localOffset, w.realTicks());
        host_->ads()->SetCallObserver([this](std::string_view call) {
            std::string c(call);
            // "init " is five characters long; what follows is reported as the key, and other
            // calls are passed on whole as the op.
            if (c.rfind("init ", 0) == 0)
                impl_->Emit(Json{{"kind", "ad"}, {"op", "init"}, {"key", c.substr(5)}});
            else
                impl_->Emit(Json{{"kind", "ad"}, {"op", c}});
        });
        RunnerInput::Attach(w);
    };
    host_ = std::make_unique<AppHost>(std::move(app));

    // A null value means that the key was deleted.
    host_->settings().SetObserver([this](const std::string& key, const SettingsStore::Value* v) {
        if (v)
            impl_->Emit(Json{{"kind", "setting"}, {"key", key}, {"value", SettingValue(*v)}});
        else
            impl_->Emit(Json{{"kind", "setting"}, {"key", key}, {"deleted", true}});
    });
    host_->soundBank().SetObserver([this](const SoundBank::Event& e) {
        switch (e.op) {
            case SoundBank::Op::Play: impl_->Emit(Json{{"kind", "sound"}, {"op", "play"}, {"group", e.group}}); break;
            case SoundBank::Op::Stop: impl_->Emit(Json{{"kind", "sound"}, {"op", "stop"}, {"group", e.group}}); break;
            case SoundBank::Op::StopAll: impl_->Emit(Json{{"kind", "sound"}, {"op", "stop_all"}}); break;
        }
    });
    AudioSource::SetObserver([this](const AudioSource::Event& e) {
        // Indexed by the action's number, so the order must match the enum's; a new action needs a
        // new entry here.
        static const char* ops[] = {"play", "one_shot", "stop"};
        impl_->Emit(Json{{"kind", "clip"},
                         {"op", ops[static_cast<int>(e.action)]},
                         {"clip", e.clip},
                         {"source", e.object ? e.object->Path() : std::string()}});
    });
    Animator::SetObserver([this](const AnimatorEvent& e) {
        Json j{{"kind", "anim"}, {"path", e.object ? e.object->Path() : std::string()}, {"op", e.op}};
        // A "play" names a state. The other ops carry a parameter's name and value, and for "bool"
        // the stored number is turned into true or false.
        if (e.op == "play") {
            j["state"] = e.name;
        } else {
            j["name"] = e.name;
            if (e.op == "bool")
                j["value"] = e.value != 0;
            else
                j["value"] = e.value;
        }
        impl_->Emit(std::move(j));
    });
    SkeletonAnimation::SetSkinObserver([this](const SkeletonAnimation::SkinEvent& e) {
        impl_->Emit(Json{{"kind", "skin"},
                         {"path", e.object ? e.object->Path() : std::string()},
                         {"slot", e.slot},
                         {"attachment", e.attachment}});
    });
    UserFiles::SetObserver([this](std::string_view op, const std::string& name, bool ok) {
        impl_->Emit(Json{{"kind", "file"}, {"op", std::string(op)}, {"name", name}, {"ok", ok}});
    });
    RunnerInput::InstallTraceHooks([this](Json j) { impl_->Emit(std::move(j)); });
    (void)I;
}

// The host goes first, while the observers are still hooked and impl_ is alive, so what the app
// does while shutting down is still traced.
ScriptRunner::~ScriptRunner() {
    host_.reset();
    AudioSource::SetObserver(nullptr);
    Animator::SetObserver(nullptr);
    // Nothing may keep calling into a runner that is gone.
    SkeletonAnimation::SetSkinObserver(nullptr);
    RunnerInput::InstallTraceHooks(nullptr);
    UserFiles::SetObserver(nullptr);
    Debug::SetSink(nullptr);
}

World* ScriptRunner::world() { return host_ ? host_->world() : nullptr; }

// Runs up to n frames and stops early when the app quits. Events inside a tick carry the time at
// which the frame began, because `ticks` advances only after Tick: the first frame's events have t
// = 0.
void ScriptRunner::Frames(std::int64_t n) {
    Impl& I = *impl_;
    for (std::int64_t i = 0; i < n && host_->running(); ++i) {
        World& w = *host_->world();
        I.probe.FrameStarts();
        w.Tick(0.02);
        I.probe.FrameEnds();
        // The same 0.02 s in microseconds. It has to agree with the Tick and Advance steps and
        // with ScriptLine's 50 frames a second.
        I.ticks += 20'000;
        host_->mixer().Advance(0.02);
        if (I.remote) {
            // Fetches begun during this tick get their due time here. With no delay they are due
            // at once and complete in the loop below, still in this frame.
            while (I.fetchesSeen < I.remote->FetchCount()) {
                ++I.fetchesSeen;
                I.fetchDue.push_back(I.ticks + SecondsToTicks(I.remoteDelay));
            }
            // Only the front is tested, so if the script lowers the delay while a fetch is
            // waiting, later ones still wait behind it.
            while (!I.fetchDue.empty() && I.fetchDue.front() <= I.ticks) {
                I.fetchDue.erase(I.fetchDue.begin());
                I.remote->CompleteFetch();
            }
        }
        // Acted on after the tick, when the world is no longer running its own code. `remote` is
        // cleared before EndRun, and `w` must not be used after it.
        if (w.quitRequested()) {
            I.remote = nullptr;
            host_->EndRun();
        }
    }
}

// Returns 0 when the whole script has run, and 2 at the first line that fails or when the data
// folder is locked. Lines after a failure are not run.
int ScriptRunner::Run(std::istream& script) {
    if (!impl_->lockError.empty()) return impl_->Error(impl_->lockError), 2;
    std::string line;
    while (std::getline(script, line)) {
        if (!RunLine(line)) return 2;
    }
    return 0;
}

// Carries out one line and returns false, with an error in the trace, if it fails. Blank and
// comment lines succeed. Parse has already checked the argument counts, so each branch may index
// the arguments its command must have.
bool ScriptRunner::RunLine(const std::string& raw) {
    Impl& I = *impl_;
    if (!I.lockError.empty()) return I.Error(I.lockError), false;
    std::string parseError;
    const std::optional<ScriptLine> parsed = ScriptLine::Parse(raw, parseError);
    if (!parsed) return I.Error(parseError), false;
    const std::string& cmd = parsed->command;
    if (cmd.empty()) return true;
    // t[0] is the command, as the lines below name the arguments from t[1].
    std::vector<std::string> t{cmd};
    t.insert(t.end(), parsed->args.begin(), parsed->args.end());
    // Writes the error itself, so the callers only return false. Commands for settings, ads,
    // remote values and the clock do not ask for a run, which lets a script prepare them before
    // launch.
    auto needRun = [&] {
        if (host_->running()) return true;
        I.Error("the app is not running (no launch): " + raw);
        return false;
    };

    if (cmd == "seed") {
        // Parse has refused a missing or negative seed and a set-int value outside 32 bits, so the
        // results are dereferenced and cast without a test.
        host_->SetSeed(static_cast<std::uint64_t>(*ScriptLine::Integer(t[1])));
    } else if (cmd == "set-int") {
        host_->settings().SetInt(t[1], static_cast<int>(*ScriptLine::Integer(t[2])));
    } else if (cmd == "set-text") {
        host_->settings().SetString(t[1], parsed->text);
    } else if (cmd == "delete") {
        host_->settings().DeleteKey(t[1]);
    } else if (cmd == "ads") {
        if (t[1] == "interstitial" && (t[2] == "ready" || t[2] == "unready"))
            host_->SetInterstitialFill(t[2] == "ready");
        else if (t[1] == "rewarded" && (t[2] == "available" || t[2] == "unavailable"))
            host_->SetRewardedAvailable(t[2] == "available");
        else
            return I.Error("unknown ads line: " + raw), false;
    } else if (cmd == "reward" || cmd == "close-ad") {
        if (!needRun()) return false;
        if (cmd == "reward")
            host_->ads()->ReportReward();
        else
            host_->ads()->CloseShownAd();
    } else if (cmd == "remote") {
        // Each setting is stored for later launches and also applied to the running fake, if there
        // is one. "unavailable", "fetch-fails" and "delay" are taken as keywords, so no remote
        // value can have those names.
        if (t[1] == "unavailable") {
            I.remoteUnavailable = true;
            if (I.remote) I.remote->SetDependencyStatus(DependencyStatus::UnavailableOther);
        } else if (t[1] == "fetch-fails") {
            I.remoteFails = true;
            if (I.remote) I.remote->SetFetchOutcome(FetchStatus::Faulted);
        } else if (t[1] == "delay") {
            auto v = ScriptLine::Number(t[2]);
            if (!v || *v < 0) return I.Error("bad delay: " + t[2]), false;
            // Counts for fetches seen from now on; those already in fetchDue keep their time.
            I.remoteDelay = *v;
        } else {
            auto v = ScriptLine::Number(t[2]);
            if (!v) return I.Error("bad number: " + t[2]), false;
            I.remoteValues[t[1]] = *v;
            if (I.remote) I.remote->SetServerValue(t[1], *v);
        }
    } else if (cmd == "launch" || cmd == "restart") {
        // The two commands differ only here: restart needs an earlier launch, though the app may
        // have quit since.
        if (cmd == "restart" && !host_->running() && !I.launched) return I.Error("restart before launch"), false;
        // Cleared before StartRun, which replaces the run that owns the fake; makeRemoteConfig
        // sets it again.
        I.remote = nullptr;
        host_->StartRun();
        I.launched = true;
    } else if (cmd == "wait" || cmd == "frames") {
        if (!needRun()) return false;
        Frames(parsed->frames);
    } else if (cmd == "clock") {
        int offset = 0;
        auto when = WallClock::ParseIso8601(t[1], &offset);
        if (!when) return I.Error("bad clock: " + t[1]), false;
        // Kept with the current tick, so the clock moves on from here with simulated time. Before
        // launch this is all that happens, and onRunStarting passes it to the world.
        I.wallBase = *when;
        I.wallBaseTicks = I.ticks;
        I.localOffset = offset;
        if (World* w = world()) w->clock().Set(*when, offset, w->realTicks());
    } else if (cmd == "trace") {
        if (t[1] != "active" || (t[2] != "on" && t[2] != "off")) return I.Error("unknown trace line: " + raw), false;
        I.traceActive = t[2] == "on";
    } else if (cmd == "files") {
        // "files full|ok": whether the data folder (kept in memory without --data-dir) has room.
        auto* memory = dynamic_cast<MemoryFileStore*>(&host_->files());
        if (!memory) return I.Error("files full|ok needs the files in memory (no --data-dir): " + raw), false;
        if (t[1] != "full" && t[1] != "ok") return I.Error("unknown files line: " + raw), false;
        memory->capacity = t[1] == "full" ? 1 : 0;
    } else if (cmd == "dump") {
        if (t[1] == "files") {
            // "dump files [FOLDER]": the game's own files there, each with its size in bytes.
            Json all = Json::array();
            for (const std::string& name : UserFiles::List(t.size() > 2 ? t[2] : std::string())) {
                const auto bytes = host_->files().Read(name);
                // A file that cannot be read is listed with size 0 instead of failing the dump.
                all.push_back(Json::array({name, bytes ? bytes->size() : 0}));
            }
            I.Emit(Json{{"kind", "files"}, {"files", all}});
        } else if (t[1] == "settings") {
            Json values = Json::object();
            for (const auto& e : host_->settings().All()) values[e.key] = SettingValue(e.value);
            I.Emit(Json{{"kind", "settings"}, {"values", values}});
        } else if (t[1] == "tree") {
            if (!needRun()) return false;
            Json paths = Json::array();
            // This is the object's own flag, which can be true under an inactive parent; "dump ui"
            // reports the state with the parents counted in.
            world()->Walk([&](GameObject& g) { paths.push_back(Json::array({g.Path(), g.activeSelf()})); });
            I.Emit(Json{{"kind", "tree"}, {"paths", paths}});
        } else if (t[1] == "scenes") {
            // Every scene of the build list, in order, for scripts that walk them all.
            if (!needRun()) return false;
            Json names = Json::array();
            for (int i = 0; i < world()->scenes().sceneCountInBuildSettings(); ++i)
                names.push_back(world()->scenes().NameAt(i));
            I.Emit(Json{{"kind", "scenes"}, {"names", names}});
        } else if (t[1] == "process") {
            // Take also resets the figures, so each of these dumps covers the frames since the one
            // before. It needs no running app.
            const RunnerProbe::Report r = I.probe.Take();
            Json slow = Json::array();
            for (double ms : r.slowMs) slow.push_back(std::round(ms * 1000) / 1000);
            I.Emit(Json{{"kind", "process"},
                        {"rss_kb", r.residentKb},
                        {"frames", r.frames},
                        {"slowest_ms", std::round(r.slowestMs * 1000) / 1000},
                        {"slowest_frame", r.slowestFrame},
                        {"slow_ms", slow}});
        } else if (t[1] == "ui") {
            // "dump ui PATH": what a UI element shows: its text (and whether bold) or picture and its colour.
            if (t.size() < 3) return I.Error("usage: dump ui PATH: " + raw), false;
            if (!needRun()) return false;
            GameObject* g = world()->Find(t[2], true);
            if (!g) return I.Error("no object at " + t[2]), false;
            I.Emit(UiState(*g));
        } else {
            return I.Error("unknown dump: " + raw), false;
        }
    } else if (cmd == "open") {
        // "open SCENE": loads a scene of the build list by name, as a menu button or a back
        // button would (a scene whose controller survives is shown again, not built twice).
        if (!needRun()) return false;
        // Checked first so that a mistyped name ends as a script error and does not reach
        // LoadScene.
        if (world()->scenes().IndexOf(t[1]) < 0) return I.Error("no scene named " + t[1]), false;
        world()->scenes().LoadScene(t[1]);
    } else if (cmd == "call") {
        if (!needRun()) return false;
        std::string error;
        // "call" has at least two arguments, so t holds three or more entries and begin() + 3 is
        // at most end().
        if (!RunnerInput::Call(*world(), t[1], t[2], std::vector<std::string>(t.begin() + 3, t.end()), error))
            return I.Error(error), false;
    } else if (cmd == "gate") {
        // "gate pass|wrong|cancel": presses the open parental gate's keys as a grown-up reading
        // the words would (or a wrong one, or its cancel).
        if (!needRun()) return false;
        ParentalGate* gate = ParentalGate::Instance.get().get();
        if (!gate || !gate->open()) return I.Error("gate: no parental gate is asking: " + raw), false;
        const std::string keys = gate->panel ? gate->panel->Path() + "/" : std::string();
        // All paths are worked out before the first tap, because each tap runs two frames in which
        // the gate may close or change.
        std::vector<std::string> taps;
        if (t[1] == "pass") {
            // For an answer of 4 and 7 this taps Btn_4 and then Btn_7 under the gate's panel.
            for (int digit : gate->answer()) taps.push_back(keys + "Btn_" + std::to_string(digit));
        } else if (t[1] == "wrong") {
            // Picks the lowest digit from 1 that is not the answer's first: 2 if the answer starts
            // with 1, otherwise 1. Only this one key is pressed.
            int wrong = 1;
            while (wrong == gate->answer()[0]) ++wrong;
            taps.push_back(keys + "Btn_" + std::to_string(wrong));
        } else if (t[1] == "cancel") {
            taps.push_back(keys + "Btn_cancel");
        } else {
            return I.Error("usage: gate pass|wrong|cancel: " + raw), false;
        }
        for (const std::string& path : taps) {
            std::string error;
            if (!RunnerInput::Input(*this, "tap", {path}, error)) return I.Error(error), false;
        }
    } else if (cmd == "close") {
        // The window's close button: the app decides (it asks before leaving).
        if (!needRun()) return false;
        world()->RequestClose();
    } else if (cmd == "tap" || cmd == "touch" || cmd == "key") {
        if (!needRun()) return false;
        std::string error;
        std::vector<std::string> args(t.begin() + 1, t.end());
        // Input reports its reason through `error`, and the trace line is written here.
        if (!RunnerInput::Input(*this, cmd, args, error)) return I.Error(error), false;
    } else {
        // Parse refuses words missing from its table, so this is reached only by a command that is
        // listed there but has no branch here. A new command needs both.
        return I.Error("unknown command: " + raw), false;
    }
    // Tests the flag instead of returning true, so an error written while the line ran also fails
    // it.
    return !I.failed;
}

}  // namespace kp
