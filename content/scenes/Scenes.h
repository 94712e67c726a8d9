// content: one builder per scene.
#pragma once
#include <string_view>

namespace kp {
class World;
}

namespace kp::content {

void BuildLaunch(World& w);
void BuildMenu(World& w);
// The Play room (scene "GPlay"), defined with the Play room's content.
void BuildGPlay(World& w);
// A stand-in for a minigame scene that is not built yet: its surviving root and a back button.
void BuildPlaceholder(World& w, std::string_view sceneName);

}  // namespace kp::content
