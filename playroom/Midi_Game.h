// playroom: the music room: panel selection, its minigame panel, links to the store, and the
// room's toy battery of five bars that the baby phone drains one bar per 200 seconds of use.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class GameObject;

class Midi_Game : public Behaviour {
    KP_CLASS(Midi_Game)
public:
    // The live controller, set when created.
    static RunStatic<Ref<Midi_Game>> Instance;

    static constexpr int kFullBattery = 5;
    static constexpr int kDrainSeconds = 200;
    // The panel selection that requests interstitial placement 11.
    static constexpr int kAdSelection = 15;
    static constexpr int kAdPlacement = 11;

    Ref<GameObject> pn_minigame;
    std::vector<Ref<GameObject>> img_button;  // their count is the number of selectable panels
    std::vector<Ref<GameObject>> pn_game;     // panel i belongs to selection number i + 1
    std::vector<Ref<GameObject>> btn_mussic;  // selection markers; the last one is never changed
    Ref<GameObject> partical1, partical2;
    std::vector<Ref<GameObject>> img_pin;  // the battery bars (images)
    Ref<GameObject> popup_hetpin;

    // The bars' colour for a battery level.
    static Color32 PinColour(int level);

    // Drains one bar when 200 s or more have passed since the last drain.
    void SetPin();
    void Click_Button(int id);
    void Tap_minigame();
    void click_moregame(std::string a);
    void View_Ads();
    void Load_imgPin();
    void Load_button();

    void Awake() override;
    void OnDestroy() override;

private:
    void WriteDefaults();
    int SelectedPanel();
};

}  // namespace kp
