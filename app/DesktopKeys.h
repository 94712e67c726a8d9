// app: key names of recorded sessions ("key escape down") and SDL key codes -> engine keys.
#pragma once
#include <optional>
#include <string>

#include "engine/input/KeyCode.h"

namespace kp {

// Lower-case names: letters and digits as themselves, "escape", "space", "return" and the
// arrows "up", "down", "left", "right". Other keys are not the game's.
std::string KeyName(KeyCode code);
std::optional<KeyCode> KeyFromName(const std::string& name);
// An SDL_Keycode; KeyCode::None for keys the engine does not know.
KeyCode KeyFromSdl(int sdlKey);

}  // namespace kp
