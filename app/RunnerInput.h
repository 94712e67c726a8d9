// app: the runner's ways into the app: calling published operations by class name, pressing
// objects through the event system, touches and keys, and the traces of the engine's parts.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace kp {

class World;
class ScriptRunner;
class Behaviour;
class GameObject;

class RunnerInput {
public:
    using Emit = std::function<void(nlohmann::ordered_json)>;
    static void InstallTraceHooks(Emit emit);
    // Per run: input and event system modules the commands drive.
    static void Attach(World& w);
    // "call CLASS[@PATH] OPERATION ARGS...".
    static bool Call(World& w, const std::string& target, const std::string& op, const std::vector<std::string>& args,
                     std::string& error);
    // "tap PATH", "touch down|move|up X Y [ID]", "key NAME down|up|press".
    static bool Input(ScriptRunner& runner, const std::string& cmd, const std::vector<std::string>& args,
                      std::string& error);
    // The centre of a UI element's rectangle, or where the main camera shows a world object.
    static std::optional<Vector2> ScreenPoint(const GameObject& g);
    // Where "tap PATH" presses: the centre of the active object's screen rectangle, or where
    // the main camera shows it; none (and `error` says why) otherwise.
    static std::optional<Vector2> TapPoint(World& w, const std::string& path, std::string& error);
    // The finger a tap uses, apart from the fingers a script moves by hand.
    static constexpr int kTapFinger = 90;
    // The live behaviour of class `name`, active ones first; `path` narrows it to one object.
    static Behaviour* FindBehaviour(World& w, const std::string& className, const std::string& path);
};

}  // namespace kp
