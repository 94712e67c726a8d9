/*
 * Switches the Play room between its minigame panels and the menu. The choice comes from
 * MenuDemoControl::ID_game, which Load_data and Scene_Menu read afresh through ChosenMinigame.
 * Awake covers the first opening and Reshow the later ones, since the room is hidden, not
 * destroyed, on the way out.
 */
#include "playroom/Scene_Manager.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "playroom/Game_Manager.h"
#include "shell/AdManager.h"
#include "shell/AnalyticsManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"

namespace kp {
namespace {

constexpr std::array<Scene_Manager::Minigame, 3> kMinigames = {{
    {"Game_babyphone", 13},
    {"Game_ballon", 14},
    {"Game_music", 15},
}};

bool InRange(int id) { return id >= 1 && id <= static_cast<int>(kMinigames.size()); }

}  // namespace

RunStatic<Ref<Scene_Manager>> Scene_Manager::Instance;

const ClassInfo& Scene_Manager::StaticClass() {
    static const ClassInfo info("Scene_Manager", {
                                                     KP_OP(Scene_Manager, Load_data),
                                                     KP_OP(Scene_Manager, Scene_Menu),
                                                 });
    return info;
}

// Number 3 reads index 2; 0 or 99 falls back to index 0, so the lookup stays inside the table.
const Scene_Manager::Minigame& Scene_Manager::Row(int id) { return kMinigames[InRange(id) ? id - 1 : 0]; }

int Scene_Manager::ChosenMinigame() {
    const int id = MenuDemoControl::ID_game.get();
    if (InRange(id)) return id;
    Debug::Log("Scene_Manager: minigame number " + std::to_string(id) + " is not 1 to 3, showing the baby phone");
    return 1;
}

// The id only decides whether the phone reloads; the panel follows ID_game, so the caller must set
// that first.
bool Scene_Manager::Reshow(int id) {
    Game_Manager* phone = Game_Manager::Instance.get().get();
    Scene_Manager* host = Instance.get().get();
    if (!phone || !host) return false;
    if (phone->gameplay) phone->gameplay->SetActive(true);
    if (id == 1) phone->Load_data();
    host->Load_data();
    return true;
}

void Scene_Manager::Awake() {
    Instance = Ref<Scene_Manager>(this);
    Load_data();
}

void Scene_Manager::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<Scene_Manager>();
}

// Only switches a panel on; Scene_Menu has to have hidden the previous one. The opening is
// reported even when the panel is missing.
void Scene_Manager::Load_data() {
    const int id = ChosenMinigame();
    if (id - 1 < static_cast<int>(mini_game.size()) && mini_game[id - 1])
        mini_game[id - 1]->SetActive(true);
    else
        Debug::Log("Scene_Manager: no panel for minigame " + std::to_string(id));
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogMiniGame(Row(id).analyticsName);
}

void Scene_Manager::Scene_Menu() {
    for (auto& panel : mini_game)
        if (panel) panel->SetActive(false);
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    if (remote && remote->ads_mini_game == 1) {
        if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(Row(ChosenMinigame()).backPlacement);
    }
    // Hides the room before the menu is looked up, so it is hidden even when no menu is live.
    if (Game_Manager* phone = Game_Manager::Instance.get().get(); phone && phone->gameplay)
        phone->gameplay->SetActive(false);
    MenuDemoControl* menu = MenuDemoControl::Instance.get().get();
    if (!menu) {
        Debug::Log("Scene_Manager: no live menu to go back to");
        return;
    }
    if (menu->menu) menu->menu->SetActive(true);
    menu->set_rate();
}

}  // namespace kp
