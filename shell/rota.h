// shell: turns its object about its own z (or y) axis by a fixed step every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class rota : public Behaviour {
    KP_CLASS(rota)
public:
    float value = 0.f;     // degrees per frame, set by the scene
    bool roate_y = false;  // about y instead of z

    void Update() override;
};

}  // namespace kp
