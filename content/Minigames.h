// content: the one list of the app's scenes, in build order: position 0 "Launch", 1 "Menu",
// then the minigames. Adding a minigame is its folder plus one entry of Minigames.cpp.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/core/SceneManager.h"
#include "shell/MenuDemoControl.h"

namespace kp::content {

struct SceneEntry {
    std::string scene;
    std::vector<std::string> aliases;  // second names that load the same scene
    SceneManager::Builder build;
    // Shows the surviving root of a live scene again, with the calls a later opening makes;
    // empty for a scene built on every load. Loading a scene by name while this succeeds
    // builds nothing (no second copy).
    MenuDemoControl::Reshow reshow;
    std::vector<SoundBank::Group> (*sounds)() = nullptr;  // the groups the scene's folder adds
};

const std::vector<SceneEntry>& Minigames();

}  // namespace kp::content
