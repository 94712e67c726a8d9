// shell: marks a locked minigame button; the hub does the locking.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class LockButton : public Behaviour {
    KP_CLASS(LockButton)
};

}  // namespace kp
