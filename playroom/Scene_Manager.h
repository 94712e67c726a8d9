// playroom: the Play room's host: shows the panel the menu chose (baby phone, balloons or music
// room), reports the opening, and takes the child back to the menu.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class GameObject;

class Scene_Manager : public Behaviour {
    KP_CLASS(Scene_Manager)
public:
    // The live host, set when created.
    static RunStatic<Ref<Scene_Manager>> Instance;

    // The three minigame panels; index = minigame number - 1.
    std::vector<Ref<GameObject>> mini_game;

    struct Minigame {
        const char* analyticsName;
        int backPlacement;  // interstitial on the way back when ads_mini_game is 1
    };
    // By minigame number 1..3; any other number reads as 1 (logged).
    static const Minigame& Row(int id);

    // The menu's later openings of the room: shows its root again, reloads the phone for
    // number 1, then shows the panel. False when no room is live to show.
    static bool Reshow(int id);

    void Load_data();
    void Scene_Menu();

    void Awake() override;
    void OnDestroy() override;

private:
    static int ChosenMinigame();
};

}  // namespace kp
