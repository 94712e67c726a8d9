// content: the stand-in controller of a minigame scene that is not built yet: it keeps the
// menu's protocol (a surviving root shown again on later openings, a back button to the menu).
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp::content {

class PlaceholderMinigame : public Behaviour {
    KP_CLASS(PlaceholderMinigame)
public:
    // The live controller of each stand-in scene, by scene name.
    static RunStatic<std::map<std::string, Ref<PlaceholderMinigame>>> Instance;
    static PlaceholderMinigame* Live(const std::string& sceneName);

    std::string sceneName;
    Ref<GameObject> scene;
    // Interstitial placement asked for on the way back when ads_mini_game is 1; -1 for none.
    std::function<int()> backPlacement;
    bool clearsFire = false;    // the fireworks' back clears the menu's is_fire
    bool askAfterMenu = false;  // the drawing album asks once the menu is showing again
    bool survives = true;       // the drawing album is rebuilt on every opening

    // Hides this minigame and shows the menu again.
    void back();

    void Awake() override;

private:
    void AskOnTheWayBack();
};

}  // namespace kp::content
