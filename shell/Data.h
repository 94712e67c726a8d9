// shell: shared text constants (animation state names, song titles, ad click labels) and one flag.
#pragma once

#include "engine/core/RunStatic.h"

namespace kp {

class Data {
public:
    static constexpr const char* Spn_Fish = "Xuat hien";
    static constexpr const char* Idle_Fish = "Idle";
    static constexpr const char* Off_Dark = "TranScene";
    static constexpr const char* Run = "Run";
    static constexpr const char* Spawn = "Spawn";
    static constexpr const char* Sup = "Hung";
    static constexpr const char* Win_str = "Idle hoa qua";
    static constexpr const char* Ads_menu = "click_menu";
    static constexpr const char* Ads_minigame = "click_game";
    static constexpr const char* Ads_Exit = "click_Exit";
    static constexpr const char* Ads_Over = "game_over";
    static constexpr const char* Ads_Instru = "click_Instrument";
    static constexpr const char* Song_name = "Wheels on the Bus";
    static constexpr const char* Song_1 = "Twinkle";
    static constexpr const char* Song_2 = "HappBtd";
    static constexpr const char* Song_3 = "Christmas";
    static constexpr const char* Song_4 = "Muffin";
    static constexpr const char* Song_5 = "oldMac";
    static constexpr const char* Lullaby = "lula";

    // True at the start of every run.
    static RunStatic<bool> Ok;
};

}  // namespace kp
