// shell/scene: the builders of the launch scene (build position 0) and the menu (1).
#pragma once
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "shell/MenuDemoControl.h"

namespace kp {
class World;
}

namespace kp::shellscene {

// How the menu shows a minigame scene again once it has been loaded (from the scene list).
struct MenuLink {
    std::string scene;
    MenuDemoControl::Reshow reshow;
};

void BuildLaunch(World& w);
// The menu hub and its screen; `links` are handed to the hub when it is first built.
void BuildMenu(World& w, const std::vector<MenuLink>& links);
// The menu's music and the shared button click.
std::vector<SoundBank::Group> SoundGroups();

}  // namespace kp::shellscene
