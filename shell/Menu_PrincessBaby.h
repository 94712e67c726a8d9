// shell: part of the menu's content that asks the hub for the rate-us panel whenever it is shown.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class Menu_PrincessBaby : public Behaviour {
    KP_CLASS(Menu_PrincessBaby)
public:
    void OnEnable() override;
};

}  // namespace kp
