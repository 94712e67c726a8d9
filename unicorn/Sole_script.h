// unicorn: the old shoe of the hoof repair: a tap in its step takes it off; the end of its
// removal animation starts the transition.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class Animator;

class Sole_script : public Behaviour {
    KP_CLASS(Sole_script)
public:
    static constexpr const char* kRemoveState = "Take_off";  // its end calls Tran_action

    Ref<Animator> anim;  // the shoe's own animation, taken from its object before its first frame

    // The end of the removal animation: the transition, and the animation stops.
    void Tran_action();

    void Start() override;
    void OnMouseDown() override;

private:
    bool removing_ = false;  // tapped; the removal animation is playing
};

}  // namespace kp
