// playroom: one key of the baby phone; the end of its press animation switches the key's state
// machine off, so that the next press, which switches it on again, replays the animation.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

class btn_phone : public Behaviour {
    KP_CLASS(btn_phone)
public:
    // The key's own animation state machine's object, taken before the first frame.
    Ref<GameObject> ani;

    void ani_false();

    void Start() override;
};

}  // namespace kp
