#include "content/scenes/SceneList.h"

#include "content/placeholder/Placeholders.h"
#include "playroom/scene/PlayroomScene.h"
#include "shell/scene/ShellScenes.h"

namespace kp::content {
namespace {

// The closure keeps the pointer, not the text, so the name must outlive the builder; the string
// literals passed here do.
SceneManager::Builder Placeholder(const char* scene) {
    return [scene](World& w) { BuildPlaceholder(w, scene); };
}

// The minigame scenes the menu shows again once loaded, while they are stand-ins (the Play
// room links itself when it is built).
const char* const kReshown[] = {"Graft_picture", "LearnEnglish", "FruitNinja", "Firework", "Gameplay", "Dreshup"};

// Each link's name must equal the sceneName its controller is filed under, or the reshow finds
// nothing.
void BuildMenu(World& w) {
    std::vector<shellscene::MenuLink> links;
    for (const char* scene : kReshown) links.push_back({scene, ReshowPlaceholder(scene)});
    shellscene::BuildMenu(w, links);
}

}  // namespace

const std::vector<SceneEntry>& SceneList() {
    static const std::vector<SceneEntry> list = {
        {"Launch", shellscene::BuildLaunch, {}},
        {"Menu", BuildMenu, {}},
        {"GPlay", playroomscene::BuildGPlay, {}},
        {"Album", Placeholder("Album"), {}},
        {"Graft_picture", Placeholder("Graft_picture"), {}},
        {"LearnEnglish", Placeholder("LearnEnglish"), {}},
        {"FruitNinja", Placeholder("FruitNinja"), {}},
        {"Firework", Placeholder("Firework"), {}},
        {"Gameplay", Placeholder("Gameplay"), {"GamePlay"}},
        {"Dreshup", Placeholder("Dreshup"), {}},
        {"Game", Placeholder("Game"), {}},
    };
    return list;
}

}  // namespace kp::content
