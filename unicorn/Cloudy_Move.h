// unicorn: a band of clouds over the runner that drifts for ever, from the scene's start and
// whatever the run does.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class SpriteRenderer;

class Cloudy_Move : public Behaviour {
    KP_CLASS(Cloudy_Move)
public:
    Ref<SpriteRenderer> My_Render;  // its picture, a repeating texture, taken before its first frame
    float Speed = 0.f;              // texture widths per second
    float Offset = 0.f;

    void Start() override;
    void Update() override;
};

}  // namespace kp
