// album: sits on the painting screen while it is open; its back shows the album again.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class Game_draw : public Behaviour {
    KP_CLASS(Game_draw)
public:
    // The live one, set when created.
    static RunStatic<Ref<Game_draw>> Instance;

    // Shows the album's root again and removes this component (its object stays; the scene's
    // wiring hides the painting screen).
    void Back();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kp
