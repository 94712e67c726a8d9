/*
 * Turns the words of a script line into calls on live behaviours and into keys and touches for the
 * world's InputModule. Call resolves the behaviour, then the operation, then the arguments, and
 * invokes only when all three have worked, so a refused call has run nothing. Input hands keys and
 * touches straight to the module. A key press and a tap also run two frames through the
 * ScriptRunner, while separate downs, moves and ups leave the frames to the script. Failures come
 * back as false or an empty result, and Call and Input put the reason in `error`.
 */
#include "app/RunnerInput.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>

#include "app/ScriptLine.h"
#include "app/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/ui/ScreenRect.h"

namespace kp {
namespace {

RunnerInput::Emit g_emit;

// Converts one word to the type the operation declares. `used` is how many characters the number
// took, so "12x" (2 of 3) is refused instead of being read as 12.
bool ParseArg(World& w, ArgKind kind, const std::string& text, Arg& out) {
    try {
        std::size_t used = 0;
        switch (kind) {
            case ArgKind::Int: {
                long long v = std::stoll(text, &used);
                // Read as long long so that the range can be tested before the cast: 4294967296 is
                // refused here, where a bare cast would make it 0.
                if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return false;
                out = static_cast<int>(v);
                return true;
            }
            case ArgKind::Float: {
                float v = std::stof(text, &used);
                if (used != text.size()) return false;
                out = v;
                return true;
            }
            case ArgKind::Bool:
                if (text != "true" && text != "false") return false;
                out = text == "true";
                return true;
            case ArgKind::Text: out = text; return true;
            case ArgKind::Object: {
                GameObject* g = w.Find(text, true);
                if (!g) return false;
                out = g;
                return true;
            }
        }
    } catch (...) {}
    // Also reached when stoll or stof throws, on text without a number ("abc") or one too large
    // for the type.
    return false;
}

}  // namespace

// Replaces the one process-wide hook. The runner's own hook captures the runner, so its destructor
// passes nullptr here.
void RunnerInput::InstallTraceHooks(Emit emit) { g_emit = std::move(emit); }

// With a path, only that object's components are looked at and there is no fallback to the rest of
// the world. Without one, the first match on an active object in Walk's order wins, and the first
// match on an inactive object is the second choice.
Behaviour* RunnerInput::FindBehaviour(World& w, const std::string& className, const std::string& path) {
    if (!path.empty()) {
        GameObject* g = w.Find(path, true);
        if (!g) return nullptr;
        for (const auto& c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get());
                b && !b->IsDestroyRequested() && b->Class().name() == className)
                return b;
        return nullptr;
    }
    Behaviour* inactive = nullptr;
    Behaviour* found = nullptr;
    w.Walk([&](GameObject& g) {
        // The lambda cannot stop the walk, so after a hit the remaining visits do nothing and the
        // first active match stands.
        if (found) return;
        for (const auto& c : g.components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // A behaviour already asked to be destroyed can still sit on its object; calling it
            // would act on something on its way out.
            if (!b || b->IsDestroyRequested() || b->Class().name() != className) continue;
            if (g.activeInHierarchy()) {
                found = b;
                return;
            }
            if (!inactive) inactive = b;
        }
    });
    return found ? found : inactive;
}

bool RunnerInput::Call(World& w, const std::string& target, const std::string& opName,
                       const std::vector<std::string>& args, std::string& error) {
    std::string cls = target, path;
    // Split at the first '@': "Foo@A/B" gives class Foo and path A/B. "Foo@" leaves the path empty
    // and searches the whole world, as plain "Foo" does.
    if (auto at = target.find('@'); at != std::string::npos) {
        cls = target.substr(0, at);
        path = target.substr(at + 1);
    }
    Behaviour* b = FindBehaviour(w, cls, path);
    if (!b) {
        error = path.empty() ? "no live instance of class " + cls : "no " + cls + " on object " + path;
        return false;
    }
    const Operation* op = b->Class().Find(opName, args.size());
    if (!op) {
        error = "class " + cls + " has no operation " + opName;
        return false;
    }
    // Find was given the count too, but the loop below indexes op->args by the script's arguments,
    // so the two sizes must agree.
    if (op->args.size() != args.size()) {
        error = cls + "." + opName + " takes " + std::to_string(op->args.size()) + " arguments";
        return false;
    }
    // Everything is converted before the invoke, so a bad third argument does not leave a call
    // half made.
    std::vector<Arg> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!ParseArg(w, op->args[i], args[i], values[i])) {
            error = cls + "." + opName + ": argument " + std::to_string(i + 1) + " is not a " +
                    std::string(ArgKindName(op->args[i])) + ": " + args[i];
            return false;
        }
    }
    bool ok = true;
    w.Guarded(b, "call", [&] { ok = op->invoke(*b, values); });
    if (!ok) error = cls + "." + opName + ": the call failed";
    return ok;
}

void RunnerInput::Attach(World&) {}

namespace {

// Takes a copy to lower-case it, so "Escape" and "ESCAPE" match. The cast to unsigned char is
// needed because tolower is undefined for negative values.
std::optional<KeyCode> KeyByName(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, KeyCode> named = {
        {"escape", KeyCode::Escape},  {"back", KeyCode::Escape},    {"space", KeyCode::Space},
        {"return", KeyCode::Return},  {"enter", KeyCode::Return},   {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    // Letters and digits are cast straight to KeyCode, which relies on its values for these keys
    // being the lower-case character codes ('a' is 97).
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<KeyCode>(name[0]);
    return std::nullopt;
}

// ScriptLine::Parse has tested touch positions as doubles, but these are floats: "1e300" passes
// there, makes stof throw here and ends as "touch: bad position".
std::optional<float> Coordinate(const std::string& s) {
    try {
        std::size_t used = 0;
        float v = std::stof(s, &used);
        if (used != s.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

// A screen rectangle comes first: x 100, y 40, 60 wide and 20 high gives (130, 50). Otherwise the
// main camera projects the object's position and the depth is dropped.
std::optional<Vector2> RunnerInput::ScreenPoint(const GameObject& g) {
    if (auto rect = ScreenRectOf(g)) return Vector2{rect->x + rect->width / 2, rect->y + rect->height / 2};
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vector3 p = camera->WorldToScreenPoint(g.transform()->position());
    return Vector2{p.x, p.y};
}

std::optional<Vector2> RunnerInput::TapPoint(World& w, const std::string& path, std::string& error) {
    GameObject* g = w.Find(path);
    if (!g) return error = "tap: no active object at " + path, std::nullopt;
    auto centre = ScreenPoint(*g);
    if (!centre) error = "tap: " + path + " is neither on a canvas nor in front of a camera";
    return centre;
}

// The app must be running, as world() is dereferenced at once; RunLine checks that first. A
// command other than "key" and "touch" is handled as a tap.
bool RunnerInput::Input(ScriptRunner& runner, const std::string& cmd, const std::vector<std::string>& args,
                        std::string& error) {
    World& w = *runner.world();
    InputModule& input = w.Get<InputModule>();
    if (cmd == "key") {
        if (args.size() != 2) return error = "usage: key NAME down|up|press", false;
        auto code = KeyByName(args[0]);
        if (!code) return error = "unknown key: " + args[0], false;
        if (args[1] == "down" || args[1] == "up") {
            input.Key(*code, args[1] == "down");
        } else if (args[1] == "press") {
            input.Key(*code, true);
            input.Key(*code, false);
            // Down and up are both delivered before these frames run. The frames may end the run
            // if the app quits, so neither `w` nor `input` is used after them.
            runner.Frames(2);
        } else {
            return error = "usage: key NAME down|up|press", false;
        }
        return true;
    }
    if (cmd == "touch") {
        if (args.size() < 3 || args.size() > 4) return error = "usage: touch down|move|up X Y [ID]", false;
        auto x = Coordinate(args[1]), y = Coordinate(args[2]);
        if (!x || !y) return error = "touch: bad position", false;
        // Without an ID the touch is finger 0, so a down, move and up without one belong to the
        // same finger.
        int id = 0;
        if (args.size() == 4) {
            const auto v = ScriptLine::Integer(args[3]);
            if (!v || *v < 0 || *v > INT32_MAX) return error = "touch: bad id " + args[3] + " (0 or more)", false;
            id = static_cast<int>(*v);
        }
        const Vector2 p{*x, *y};
        if (args[0] == "down")
            input.TouchBegan(id, p);
        else if (args[0] == "move")
            input.TouchMoved(id, p);
        else if (args[0] == "up")
            input.TouchEnded(id, p);
        else
            return error = "usage: touch down|move|up X Y [ID]", false;
        return true;
    }
    // tap PATH: press and release at the centre of the object's screen rectangle.
    if (args.size() != 1) return error = "usage: tap PATH", false;
    auto centre = TapPoint(w, args[0], error);
    if (!centre) return false;
    input.TouchBegan(kTapFinger, *centre);
    input.TouchEnded(kTapFinger, *centre);
    // As with a key press, these frames let the app react before the next script line, and may end
    // the run.
    runner.Frames(2);
    return true;
}

}  // namespace kp
