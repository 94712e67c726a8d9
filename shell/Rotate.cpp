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
    angle.y += kDegreesPerSecond * gameObject()->world().deltaTime();
    transform()->SetEulerAngles(angle);
}

}  // namespace kp
