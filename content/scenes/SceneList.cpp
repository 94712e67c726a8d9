#include "content/scenes/SceneList.h"

#include "content/scenes/Scenes.h"

namespace kp::content {
namespace {

SceneManager::Builder Placeholder(const char* scene) {
    return [scene](World& w) { BuildPlaceholder(w, scene); };
}

}  // namespace

const std::vector<SceneEntry>& SceneList() {
    static const std::vector<SceneEntry> list = {
        {"Launch", BuildLaunch, {}},
        {"Menu", BuildMenu, {}},
        {"GPlay", BuildGPlay, {}},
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
