// unicorn: the runner's scrolling background. It owns the world speed, which rises slowly during
// the run and which the map segments and the distance counter read.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class SpriteRenderer;

class BackGround_Movement : public Behaviour {
    KP_CLASS(BackGround_Movement)
public:
    // The live background, set when created.
    static RunStatic<Ref<BackGround_Movement>> Instance;
    // What one speed step adds.
    static constexpr float kSpeedStep = 0.01f;

    float speed = 0.f;           // the world speed: set in the scene, 0 once the run is over
    Ref<SpriteRenderer> Render;  // its own picture, a repeating texture
    float Offset = 0.f;          // the horizontal texture offset reached so far
    float Time_up = 1.f;         // seconds between speed steps

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine Speed_up();
};

}  // namespace kp
