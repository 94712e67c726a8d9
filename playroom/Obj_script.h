// playroom: the handlers the buttons and animation events of the balloon game and the fruit
// catch call: effects, the fade animation, and the two games' ways out.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class Animator;
class GameObject;
class ParticleSystem;

class Obj_script : public Behaviour {
    KP_CLASS(Obj_script)
public:
    static constexpr float kStopSeconds = 5.f;

    Ref<ParticleSystem> Effect;
    Ref<Animator> Sleep_Light;
    Ref<ParticleSystem> Smoke;

    // Stops the object's own effect after five seconds.
    void Stop_Effect();
    void Time_stop();
    void Exit(GameObject* target);
    void Run_anim();
    void Start_Smoke();
    void Stop_Smoke();
    // Ends the fruit catch.
    void Home();
    // Ends the balloon game.
    void Home_1();
    void Finish();
    void UnActive();
};

}  // namespace kp
