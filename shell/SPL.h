// shell: the launch controller: 50 frames per second, a screen that stays on, the ad network
// started again, a short wait (2 s on the first run, 5 s later), the start-of-app interstitial
// when the remote switch allows it, then the menu scene.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class SPL : public Behaviour {
    KP_CLASS(SPL)
public:
    static constexpr int kMenuScene = 1;
    static constexpr int kStartAppPlacement = 16;

    // The end of the launch wait: the start-of-app interstitial when due, then the menu.
    void ShowAdsSPL();
    // Opens the menu at once, with no advertisement (for a skip control).
    void NextScence();

    void Awake() override;
    void Start() override;
};

}  // namespace kp
