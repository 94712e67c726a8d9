// content/placeholder: stand-ins for the minigame scenes not built yet. Each keeps the menu's
// protocol (a surviving root shown again on later openings, a back button to the menu); a
// minigame that lands replaces its stand-in's entry in content/Minigames.cpp.
#pragma once
#include <string>
#include <string_view>

#include "shell/MenuDemoControl.h"

namespace kp {
class World;
}

namespace kp::content {

// The stand-in of scene `sceneName`: its surviving root and a back button.
void BuildPlaceholder(World& w, std::string_view sceneName);
// Shows the live stand-in of `sceneName` again; false when none lives.
MenuDemoControl::Reshow ReshowPlaceholder(std::string sceneName);

}  // namespace kp::content
