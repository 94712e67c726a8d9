// playroom: a room panel whose game lives outside the room's canvas: the game is shown exactly
// while the panel is.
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

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kp
