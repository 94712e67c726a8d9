#include "shell/rota.h"

#include "engine/core/GameObject.h"

namespace kp {

const ClassInfo& rota::StaticClass() {
    static const ClassInfo info("rota");
    return info;
}

// Per frame on purpose: the step is the scene's, not a speed.
void rota::Update() {
    if (roate_y)
        transform()->Rotate(0.f, value, 0.f);
    else
        transform()->Rotate(0.f, 0.f, value);
}

}  // namespace kp
