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
    // Runner, the red apple: how long a taken apple stays (its sound plays on) before it goes.
    static constexpr float kTakenSeconds = 1.f;

    // Hoof repair, animation events.
    // The end of the transition: the repair sets up its next step.
    void Tran_Work();
    // Hides this object.
    void Turn_off();
    // Shows the repair's gift once the repair is finished.
    void ShowGift();

    // Runner: the unicorn ("Player") takes the apple once: it counts, the apple's own sound
    // plays, its picture and its area go, and the object follows a second later.
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool taken_ = false;
};

}  // namespace kp
