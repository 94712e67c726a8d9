#include "playroom/Img_Number.h"

#include "engine/core/GameObject.h"

namespace kp {

RunStatic<Ref<Img_Number>> Img_Number::Instace;

const ClassInfo& Img_Number::StaticClass() {
    static const ClassInfo info("Img_Number", {KP_OP(Img_Number, Acti_false)});
    return info;
}

// The picture is first shown by the key press that plays its first state, before it has had a
// frame: taking the state machine here too lets that first press animate.
void Img_Number::Awake() {
    Instace = Ref<Img_Number>(this);
    img_ani = Ref<GameObject>(gameObject());
}

void Img_Number::Start() { img_ani = Ref<GameObject>(gameObject()); }

void Img_Number::Acti_false() { gameObject()->SetActive(false); }

}  // namespace kp
