#include "content/Minigames.h"

#include "content/placeholder/PlaceholderSounds.h"
#include "content/placeholder/Placeholders.h"
#include "minigames/dressup/scene/DressupScene.h"
#include "minigames/english/scene/EnglishScene.h"
#include "minigames/fireworks/scene/FireworksScene.h"
#include "minigames/fruit/scene/FruitScene.h"
#include "minigames/puzzle/scene/PuzzleScene.h"
#include "playroom/scene/PlayroomScene.h"
#include "shell/scene/ShellScenes.h"
#include "unicorn/scene/CatchScene.h"
#include "unicorn/scene/RunnerScene.h"
#include "unicorn/scene/StableScene.h"

namespace kp::content {
namespace {

// The menu hands every re-show of this list to its hub.
void BuildMenu(World& w) {
    std::vector<shellscene::MenuLink> links;
    for (const SceneEntry& e : Minigames())
        if (e.reshow) links.push_back({e.scene, e.reshow});
    shellscene::BuildMenu(w, links);
}

// The stand-in of a minigame not built yet; deleted when the minigame lands.
SceneEntry Placeholder(const char* scene, bool survives, std::vector<SoundBank::Group> (*sounds)() = nullptr,
                       std::vector<std::string> aliases = {}) {
    SceneEntry e{scene, std::move(aliases), [scene](World& w) { BuildPlaceholder(w, scene); }, {}, sounds};
    if (survives) e.reshow = ReshowPlaceholder(scene);
    return e;
}

}  // namespace

const std::vector<SceneEntry>& Minigames() {
    // Listed by hand: static self-registration would be dropped from the static libraries.
    static const std::vector<SceneEntry> list = {
        {"Launch", {}, shellscene::BuildLaunch, {}, nullptr},
        {"Menu", {}, BuildMenu, {}, shellscene::SoundGroups},
        {"GPlay", {}, playroomscene::BuildGPlay, playroomscene::ReshowGPlay, playroomscene::SoundGroups},
        Placeholder("Album", false),
        {"Graft_picture", {}, puzzlescene::BuildGraftPicture, puzzlescene::ReshowGraftPicture, nullptr},
        {"LearnEnglish", {}, englishscene::BuildLearnEnglish, englishscene::ReshowLearnEnglish, nullptr},
        {"FruitNinja", {}, fruitscene::BuildFruitNinja, fruitscene::ReshowFruitNinja, fruitscene::SoundGroups},
        {"Firework", {}, fireworksscene::BuildFirework, fireworksscene::ReshowFirework, nullptr},
        {"Gameplay",
         {"GamePlay"},
         unicornscene::BuildGameplay,
         unicornscene::ReshowGameplay,
         unicornscene::SoundGroups},
        {"Dreshup", {}, dressupscene::BuildDreshup, dressupscene::ReshowDreshup, dressupscene::SoundGroups},
        Placeholder("Game", false),
        {"Catch", {}, unicornscene::BuildCatch, {}, nullptr},
        // Opened from the stable's popup, built again on every opening.
        {"Runner", {}, unicornscene::BuildRunner, {}, nullptr},
    };
    return list;
}

}  // namespace kp::content
