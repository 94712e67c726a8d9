/*
 * Keeps the live album reachable through Instance and leads back to the menu. Leaving hides the
 * album and stores the setting before looking for the menu, so both happen even when no menu is
 * alive.
 */
#include "minigames/album/Album.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "shell/AdManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"

namespace kp {

RunStatic<Ref<Album>> Album::Instance;

const ClassInfo& Album::StaticClass() {
    static const ClassInfo info("Album", {KP_OP(Album, Back_menu)});
    return info;
}

void Album::Awake() { Instance = Ref<Album>(this); }

void Album::OnDestroy() {
    // Cleared just when it still points here, so destroying an old album cannot unregister a newer
    // one.
    if (Instance.get().get() == this) Instance = Ref<Album>();
}

void Album::Back_menu() {
    if (GameObject* root = scene.get()) root->SetActive(false);
    Prefs::SetInt(kKey, 0);
    if (MenuDemoControl* hub = MenuDemoControl::Instance.get().get()) {
        if (hub->menu) hub->menu->SetActive(true);
        hub->set_rate();
    } else {
        Debug::Log("Album: no live menu to go back to");
    }
    // Unlike the other minigames, the album asks once the menu shows again.
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    if (remote && remote->ads_mini_game == 1)
        if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(kBackPlacement);
}

}  // namespace kp
