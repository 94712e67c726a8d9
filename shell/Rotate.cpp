#include "shell/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace kp {

const ClassInfo& Rotate::StaticClass() {
    static const ClassInfo info("Rotate");
    return info;
}

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    // Kept within one turn: an ever-growing float angle would spin coarser by the hour.
    angle.y = Mathf::Repeat(angle.y + kDegreesPerSecond * gameObject()->world().deltaTime(), 360.f);
    transform()->SetEulerAngles(angle);
}

}  // namespace kp
