#include "playroom/Img_Number.h"

#include "engine/core/GameObject.h"

namespace kp {

RunStatic<Ref<Img_Number>> Img_Number::Instace;

const ClassInfo& Img_Number::StaticClass() {
    static const ClassInfo info("Img_Number", {Op("Acti_false", &Img_Number::Acti_false)});
    return info;
}

void Img_Number::Awake() { Instace = Ref<Img_Number>(this); }

void Img_Number::Start() { img_ani = Ref<GameObject>(gameObject()); }

void Img_Number::Acti_false() { gameObject()->SetActive(false); }

}  // namespace kp
