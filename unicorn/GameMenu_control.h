// unicorn: the stable's hub: the stable, feeding, hoof and wardrobe views of one scene, the
// minigame popup, the sound switch and the way back to the menu. It survives scene loads.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class GameObject;

class GameMenu_control : public Behaviour {
    KP_CLASS(GameMenu_control)
public:
    static constexpr const char* Key_Sound = "Key_Sound";      // 1: sound switched off
    static constexpr const char* Key_Funtion = "Key_Funtion";  // the catching game's regime: 1 apples, 0 water
    // The live hub, set when created.
    static RunStatic<Ref<GameMenu_control>> Instance;

    Ref<GameObject> Menu_obj, Shop_obj, Popup_game;
    Ref<GameObject> Unicorn_head, Bg_eat, Eat_Obj;
    Ref<GameObject> Bg_menu, Unicorn;
    Ref<GameObject> Make_Nail, Make_NailUI, BG_Nail;
    std::string Sound_on, Sound_off;  // the sound button's two faces
    Ref<GameObject> Sound;            // the sound button's image
    Ref<GameObject> scene;            // the stable's root
    Ref<GameObject> pn_nointernet;

    void back();
    void back_nointernet();
    // true: the stable view; false: the wardrobe view.
    void Tran_funtion(bool a);
    void Minigame();
    void Exit(GameObject* target);
    void Home_Main();
    void Eat();
    void Fix_Nail();
    // true: the water regime; false: apples.
    void Get_game(bool a);
    void COMINGSOON(GameObject* Message);
    void Sound_Mode();
    void Videorewarded();
    void reward_fullads();
    // Leaves the stable for one of its own games: hides the root and loads `sceneName`.
    void Open_game(std::string sceneName);
    // Shows the stable again in the view that was left, with its music rule applied again.
    void Show_again();

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplySoundRule();
    void SetFace(bool on);
    bool duplicate_ = false;
};

}  // namespace kp
