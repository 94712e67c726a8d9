/*
 * Plays the app at random through a script runner and looks for faults in the trace it writes. An
 * event picks an action by weight, turns it into script lines and sends them through one method,
 * which keeps the line, runs it and reads the new trace output. Errors, caught exceptions, refused
 * lines and stored flags that fall back to false become findings, and a finding ends the play.
 * Random choices come from one seeded generator, so changing the order or number of draws changes
 * what a seed does.
 */
#include "app/Monkey.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "app/AppHost.h"
#include "app/RunnerInput.h"
#include "content/Minigames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"

namespace kp {
namespace {

using Json = nlohmann::json;

// Numbers an operation by name may be handed: the ordinary ones and the ones that find faults.
constexpr int kOddInts[] = {0, 1, 2, 3, 5, 7, 10, 100, -1, -7, 1 << 20, INT_MAX, INT_MIN, INT_MAX - 1};
// Kept as text because they are pasted into the script line as written; the last is just below the
// largest float, about 3.4028e38.
constexpr const char* kOddFloats[] = {"0", "1", "0.5", "-1", "1e9", "-1e9", "3.4e38"};
constexpr const char* kOddTexts[] = {"x", "Menu", "GPlay", "0/0/0/0/0", "9/9/9/9/9", "\xC3\xA9t\xC3\xA9", "-1"};

// A path with a blank or # cannot stand as one word of a script line, so objects with such a path
// are left out.
bool HasBlank(const std::string& path) { return path.find_first_of(" \t\r\n#") != std::string::npos; }

// Stored unlock flags as "key/field/index" -> value, for every array of booleans in a JSON record.
void CollectFlags(const std::string& key, const std::string& text, std::map<std::string, bool>& flags) {
    // Parsing without exceptions yields a discarded value for bad text, which is not an object and
    // so gives no flags. {"won":[true,false]} under key "k" gives k/won/0 true and k/won/1 false;
    // arrays nested deeper are passed over.
    const Json record = Json::parse(text, nullptr, false);
    if (!record.is_object()) return;
    for (const auto& [field, value] : record.items()) {
        if (!value.is_array()) continue;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i].is_boolean()) flags[key + "/" + field + "/" + std::to_string(i)] = value[i].get<bool>();
        }
    }
}

class Player {
public:
    explicit Player(const MonkeyOptions& options)
        : options_(options), random_(options.seed), runner_(options.runner, trace_) {}

    MonkeyReport Play() {
        Line("ads rewarded available");
        Line("launch");
        while (report_.events < options_.events && report_.findings.empty()) {
            // The event before may have ended the run, and picking targets needs a world.
            if (!runner_.host()->running()) Line("launch");
            Event();
            ++report_.events;
            // progressEvery must not be 0 when a progress callback is set, as it is the divisor
            // here.
            if (options_.progress && report_.events % options_.progressEvery == 0) options_.progress(report_.events);
        }
        return std::move(report_);
    }

private:
    // n must be at least 1. The standard fixes the generator's numbers but not how the
    // distribution uses them, so a seed is sure to repeat a run only with the same standard
    // library.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }
    std::string Number(double value) {
        // The stream's six significant digits round off noise: 0.1 * 3 is written as 0.3.
        std::ostringstream out;
        out << value;
        return out.str();
    }

    void Event() {
        // The limits add up, so an action's share is the gap to the limit before it: 28 percent
        // taps, 15 drags, 5 for several fingers, 4 escape, 8 ads, 12 waits, 4 scene loads, 1
        // restart, 11 calls and the last 12 plain frames. A new action has to take its share from
        // these.
        const int roll = Below(100);
        if (roll < 28) return TapButton();
        if (roll < 43) return Drag();
        if (roll < 48) return Fingers();
        if (roll < 52) return Line("key escape press");
        if (roll < 60) return AdEvent();
        if (roll < 72) return Line("wait " + Number(0.1 * (1 + Below(20))));
        if (roll < 76) return LoadScene();
        if (roll < 77) return Line("restart");
        if (roll < 88) return CallOperation();
        Line("frames " + std::to_string(1 + Below(10)));
    }

    World& world() { return *runner_.world(); }

    // Live objects of interest, by path: pressable buttons, and anything in the world a finger can
    // drag or press (colliders, drag and press handlers).
    std::vector<std::string> Targets(bool buttonsOnly) {
        std::vector<std::string> paths;
        world().Walk([&](GameObject& g) {
            if (!g.activeInHierarchy()) return;
            // One flag for the whole object, so several matching components still list its path
            // once.
            bool wanted = false;
            for (const auto& c : g.components()) {
                if (const auto* button = dynamic_cast<const Button*>(c.get()))
                    wanted = wanted || button->IsInteractable();
                if (buttonsOnly) continue;
                wanted = wanted || dynamic_cast<const Collider2D*>(c.get()) ||
                         dynamic_cast<const IBeginDragHandler*>(c.get()) ||
                         dynamic_cast<const IPointerDownHandler*>(c.get());
            }
            const std::string path = g.Path();
            if (wanted && !HasBlank(path)) paths.push_back(path);
        });
        return paths;
    }

    Vector2 RandomPoint() {
        return {static_cast<float>(Below(Screen::width())), static_cast<float>(Below(Screen::height()))};
    }

    // The screen point of a random target, or a random point when there is none.
    Vector2 SomewhereUseful() {
        const auto targets = Targets(false);
        if (!targets.empty() && Chance(80)) {
            // The path is looked up again; a miss, or an object without a screen point, falls
            // through to a random point.
            if (GameObject* g =
                    world().Find(targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))])) {
                if (const auto point = RunnerInput::ScreenPoint(*g)) return *point;
            }
        }
        return RandomPoint();
    }

    std::string Touch(const char* phase, Vector2 p, int finger) {
        return std::string("touch ") + phase + " " + Number(std::round(p.x)) + " " + Number(std::round(p.y)) + " " +
               std::to_string(finger);
    }

    void TapButton() {
        const auto buttons = Targets(true);
        if (buttons.empty()) return Line("frames 1");
        Line("tap " + buttons[static_cast<std::size_t>(Below(static_cast<int>(buttons.size())))]);
    }

    void Drag() {
        const int finger = Below(3);
        Vector2 p = SomewhereUseful();
        Line(Touch("down", p, finger));
        const Vector2 to = Chance(50) ? SomewhereUseful() : RandomPoint();
        const int steps = 1 + Below(6);
        for (int i = 1; i <= steps; ++i) {
            // The last step has t = 1 and lands on the target, where the finger then lifts. From x
            // 100 to 300 in 4 steps the moves go to 150, 200, 250 and 300.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Line(Touch("move", {p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t}, finger));
            Line("frames 1");
        }
        Line(Touch("up", to, finger));
        Line("frames " + std::to_string(1 + Below(3)));
    }

    // Several fingers at once, as a small hand lands on a tablet.
    void Fingers() {
        const int count = 2 + Below(3);
        std::vector<Vector2> at;
        for (int f = 0; f < count; ++f) {
            at.push_back(SomewhereUseful());
            Line(Touch("down", at.back(), f));
        }
        Line("frames 1");
        for (int f = 0; f < count; ++f) {
            if (Chance(50)) Line(Touch("move", RandomPoint(), f));
        }
        Line("frames 1");
        // Fingers lift in reverse order and at their landing points, even those that moved in
        // between.
        for (int f = count - 1; f >= 0; --f) Line(Touch("up", at[static_cast<std::size_t>(f)], f));
        Line("frames 2");
    }

    void AdEvent() {
        static const char* const kAds[] = {"reward",
                                           "close-ad",
                                           "ads rewarded available",
                                           "ads rewarded unavailable",
                                           "ads interstitial ready",
                                           "ads interstitial unready"};
        // The range must match the length of kAds, and the two lines that need a run must stay
        // first for the test below.
        const int which = Below(6);
        // Ad lines need a run; the others keep the network's behaviour across runs.
        Line(kAds[which]);
        if (which < 2) Line("wait 0.5");
    }

    void LoadScene() {
        const auto& scenes = content::Minigames();
        Line("open " + scenes[static_cast<std::size_t>(Below(static_cast<int>(scenes.size())))].scene);
        Line("frames 2");
    }

    std::string Argument(ArgKind kind) {
        switch (kind) {
            case ArgKind::Int: return std::to_string(Pick(kOddInts));
            case ArgKind::Float: return Pick(kOddFloats);
            case ArgKind::Bool: return Chance(50) ? "true" : "false";
            case ArgKind::Text: return Pick(kOddTexts);
            case ArgKind::Object: {
                std::vector<std::string> paths;
                world().Walk([&](GameObject& g) {
                    if (!HasBlank(g.Path())) paths.push_back(g.Path());
                });
                return paths.empty() ? std::string()
                                     : paths[static_cast<std::size_t>(Below(static_cast<int>(paths.size())))];
            }
        }
        return {};
    }

    // Any published operation of any live behaviour, with odd arguments: every count and index an
    // operation takes must be bounded where it allocates or indexes.
    void CallOperation() {
        struct Choice {
            std::string target;
            const Operation* op;
        };
        std::vector<Choice> choices;
        world().Walk([&](GameObject& g) {
            const std::string path = g.Path();
            if (HasBlank(path)) return;
            for (const auto& c : g.components()) {
                const auto* b = dynamic_cast<const Behaviour*>(c.get());
                if (!b || b->IsDestroyRequested()) continue;
                // Choices are pairs of behaviour and operation, so a behaviour with more
                // operations is called more often.
                for (const Operation& op : b->Class().operations())
                    choices.push_back({b->Class().name() + "@" + path, &op});
            }
        });
        if (choices.empty()) return Line("frames 1");
        const Choice& choice = choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
        std::string line = "call " + choice.target + " " + choice.op->name;
        for (ArgKind kind : choice.op->args) {
            const std::string arg = Argument(kind);
            // An empty argument would shift the ones after it, so the call is given up for a plain
            // frame.
            if (arg.empty()) return Line("frames 1");
            line += " " + arg;
        }
        Line(line);
        Line("frames 2");
    }

    void Line(const std::string& line) {
        // After a finding the remaining lines of the event do nothing.
        if (!report_.findings.empty()) return;
        // An event may end the run (the quit button); the rest of it then needs a new one.
        static const std::set<std::string> kNeedRun = {"wait", "frames", "tap",      "touch", "key",
                                                       "call", "reward", "close-ad", "open"};
        // The first word decides. "launch" is not in the set, so the call to itself goes only one
        // level deep.
        if (!runner_.host()->running() && kNeedRun.count(line.substr(0, line.find(' '))) && line != "launch")
            Line("launch");
        report_.script.push_back(line);
        const std::int64_t before = world_frames();
        if (!runner_.RunLine(line)) Finding("the runner refused \"" + line + "\"");
        // A new run can have a lower frame count; going from 500 to 2 would give -498, which is
        // taken as 0.
        report_.frames += std::max<std::int64_t>(0, world_frames() - before);
        CheckTrace();
    }

    std::int64_t world_frames() { return runner_.world() ? runner_.world()->frameCount() : 0; }

    void CheckTrace() {
        const std::string text = trace_.str();
        // Emptied after reading, so the next check sees only what later lines wrote.
        trace_.str({});
        std::istringstream lines(text);
        // Matches a log text that ends like "(in Update of Ball)", with no brackets inside.
        static const std::regex kCaught(R"(\(in [^()]* of [^()]*\)$)");
        for (std::string line; std::getline(lines, line);) {
            ++report_.traceLines;
            const Json j = Json::parse(line, nullptr, false);
            if (!j.is_object()) {
                Finding("a trace line that is not a JSON object: " + line);
                continue;
            }
            const std::string kind = j.value("kind", "");
            if (kind == "error") Finding("error: " + j.value("text", ""));
            if (kind == "log" && std::regex_search(j.value("text", ""), kCaught))
                Finding("a behaviour threw: " + j.value("text", ""));
            if (kind == "scene") {
                const std::string name = j.value("name", "");
                if (std::find(report_.scenes.begin(), report_.scenes.end(), name) == report_.scenes.end())
                    report_.scenes.push_back(name);
            }
            if (kind == "setting") CheckUnlocks(j);
        }
    }

    // Once a stored flag is true it stays true: an unlock is for good.
    void CheckUnlocks(const Json& setting) {
        const std::string key = setting.value("key", "");
        if (setting.value("deleted", false)) {
            // A deleted record starts over (the menu's reset of everything, say).
            std::erase_if(flags_, [&](const auto& entry) { return entry.first.starts_with(key + "/"); });
            return;
        }
        if (key.ends_with("_unreadable") || !setting.contains("value") || !setting["value"].is_string()) return;
        std::map<std::string, bool> now;
        CollectFlags(key, setting["value"].get<std::string>(), now);
        for (const auto& [flag, value] : now) {
            // A flag not met before starts as false here, so its first value cannot be a finding.
            auto& seen = flags_[flag];
            if (seen && !value) Finding("the stored flag " + flag + " went from true to false");
            seen = seen || value;
        }
    }

    void Finding(const std::string& what) {
        // The event number goes up only after an event is done, so the text shows the count from
        // before the current one.
        report_.findings.push_back(what + " (event " + std::to_string(report_.events) + ", seed " +
                                   std::to_string(options_.seed) + ")");
    }

    MonkeyOptions options_;
    std::mt19937_64 random_;
    // Must stay declared before runner_, which is handed this stream when it is built.
    std::ostringstream trace_;
    ScriptRunner runner_;
    MonkeyReport report_;
    std::map<std::string, bool> flags_;
};

}  // namespace

// A new Player for each call, so no flags, trace or random state carry over.
MonkeyReport Monkey::Run(const MonkeyOptions& options) { return Player(options).Play(); }

}  // namespace kp
