// shell: marks the menu's layout root; it has no behaviour of its own.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class MenuManager : public Behaviour {
    KP_CLASS(MenuManager)
};

}  // namespace kp
