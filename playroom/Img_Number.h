// playroom: the phone's big screen picture, which plays the pressed key's state.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class GameObject;

class Img_Number : public Behaviour {
    KP_CLASS(Img_Number)
public:
    // The live screen picture, set when created.
    static RunStatic<Ref<Img_Number>> Instace;

    // Its own animation state machine's object, taken before the first frame.
    Ref<GameObject> img_ani;

    // Hides the screen picture.
    void Acti_false();

    void Awake() override;
    void Start() override;
};

}  // namespace kp
