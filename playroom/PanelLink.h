// playroom: a room panel whose game lives outside the room's canvas: the game goes when the panel
// goes, and, with showWithPanel, comes with it too.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

class PanelLink : public Behaviour {
    KP_CLASS(PanelLink)
public:
    Ref<GameObject> game;
    bool showWithPanel = true;  // off: the game opens by its own button, only closing follows the panel

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kp
