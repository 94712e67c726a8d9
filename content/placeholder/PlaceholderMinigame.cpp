/*
 * Keeps one controller per scene name in a shared map and carries the player back to the menu.
 * Awake files the controller under sceneName, so sceneName and survives must be set before it
 * runs. back hides the scene root, shows the menu and asks for the interstitial before or after
 * that, as askAfterMenu says.
 */
#include "content/placeholder/PlaceholderMinigame.h"

#include "engine/core/World.h"
#include "shell/AdManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"

namespace kp::content {

RunStatic<std::map<std::string, Ref<PlaceholderMinigame>>> PlaceholderMinigame::Instance;

const ClassInfo& PlaceholderMinigame::StaticClass() {
    static const ClassInfo info("PlaceholderMinigame", {KP_OP(PlaceholderMinigame, back)});
    return info;
}

PlaceholderMinigame* PlaceholderMinigame::Live(const std::string& sceneName) {
    auto it = Instance.get().find(sceneName);
    return it == Instance.get().end() ? nullptr : it->second.get();
}

void PlaceholderMinigame::Awake() {
    PlaceholderMinigame* live = Live(sceneName);
    // A second surviving copy destroys its own object and leaves the first one's map entry alone;
    // a copy that does not survive replaces the entry instead.
    if (survives && live && live != this) {
        Destroy(gameObject());
        return;
    }
    Instance.get()[sceneName] = Ref<PlaceholderMinigame>(this);
    if (survives) gameObject()->world().DontDestroyOnLoad(gameObject());
}

void PlaceholderMinigame::AskOnTheWayBack() {
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    // An unset backPlacement counts as -1, which fails the test below.
    const int placement = backPlacement ? backPlacement() : -1;
    if (remote && remote->ads_mini_game == 1 && placement >= 0)
        if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(placement);
}

void PlaceholderMinigame::back() {
    if (!askAfterMenu) AskOnTheWayBack();
    if (scene) scene->SetActive(false);
    if (MenuDemoControl* menu = MenuDemoControl::Instance.get().get()) {
        if (clearsFire) menu->is_fire = false;
        if (menu->menu) menu->menu->SetActive(true);
        menu->set_rate();
    }
    if (askAfterMenu) AskOnTheWayBack();
}

}  // namespace kp::content
