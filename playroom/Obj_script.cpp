/*
 * Gathers small, independent actions on effects, animation and visibility. Home and Home_1 reach
 * the running game through its Instance and leave the ending to that game's Exit. Stop_Effect
 * works in two steps, scheduling Time_stop, which then stops the particle system on this same
 * object.
 */
#include "playroom/Obj_script.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "playroom/Play_Game2.h"
#include "playroom/Player_game1.h"

namespace kp {

const ClassInfo& Obj_script::StaticClass() {
    static const ClassInfo info("Obj_script", {
                                                  KP_OP(Obj_script, Stop_Effect),
                                                  KP_OP(Obj_script, Time_stop),
                                                  KP_OP(Obj_script, Exit),
                                                  KP_OP(Obj_script, Run_anim),
                                                  KP_OP(Obj_script, Start_Smoke),
                                                  KP_OP(Obj_script, Stop_Smoke),
                                                  KP_OP(Obj_script, Home),
                                                  KP_OP(Obj_script, Home_1),
                                                  KP_OP(Obj_script, Finish),
                                                  KP_OP(Obj_script, UnActive),
                                              });
    return info;
}

// Invoke is given the method by name, so the string has to follow any renaming of Time_stop.
void Obj_script::Stop_Effect() { Invoke("Time_stop", kStopSeconds); }

void Obj_script::Time_stop() {
    if (auto* own = GetComponent<ParticleSystem>()) own->Stop();
}

// Hides the object passed in, not the one this sits on; UnActive does that.
void Obj_script::Exit(GameObject* target) {
    if (target) target->SetActive(false);
}

void Obj_script::Run_anim() {
    if (Sleep_Light) Sleep_Light->Play("TranScene");
}

void Obj_script::Start_Smoke() {
    // A call while the smoke is already running is ignored, so repeated calls do not restart it.
    if (Smoke && !Smoke->isPlaying()) Smoke->Play();
}

void Obj_script::Stop_Smoke() {
    if (Smoke && Smoke->isPlaying()) Smoke->Stop();
}

void Obj_script::Home() {
    // Instance can be empty when no such game is live; the call then ends in a log line.
    if (Player_game1* game = Player_game1::Instance.get().get())
        game->Exit();
    else
        Debug::Log("Obj_script: no fruit catch to end");
}

void Obj_script::Home_1() {
    if (Play_Game2* game = Play_Game2::Instance.get().get())
        game->Exit();
    else
        Debug::Log("Obj_script: no balloon game to end");
}

void Obj_script::Finish() {
    if (Effect) Effect->Play();
}

void Obj_script::UnActive() { gameObject()->SetActive(false); }

}  // namespace kp
