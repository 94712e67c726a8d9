// unicorn: a small object of the stable's games with two roles: in the hoof repair the
// transition's animation events (the next step, hiding itself, the gift); in the runner the
// apple pickup.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class Object_script : public Behaviour {
    KP_CLASS(Object_script)
public:
    // Hoof repair, animation events.
    // The end of the transition: the repair sets up its next step.
    void Tran_Work();
    // Hides this object.
    void Turn_off();
    // Shows the repair's gift once the repair is finished.
    void ShowGift();
};

}  // namespace kp
