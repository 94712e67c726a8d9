/*
 * Moves one balloon through its round trip from play to pool and back. Setup_Data picks drift and
 * colour, FixedUpdate carries the balloon up, Finish pops it, Leave hands it to the pool and Reset
 * brings it back. Is_state decides which of these steps may act.
 */
#include "playroom/Bubble_Script.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "playroom/Play_Game2.h"

namespace kp {

const ClassInfo& Bubble_Script::StaticClass() {
    static const ClassInfo info("Bubble_Script", {
                                                     KP_OP(Bubble_Script, Finish),
                                                     KP_OP(Bubble_Script, TranMove),
                                                     KP_OP(Bubble_Script, Reset),
                                                     KP_OP(Bubble_Script, Setup_Data),
                                                 });
    return info;
}

void Bubble_Script::Start() {
    Setup_Data();
    Invoke("TranMove", 1.f);
}

// One random number picks the colour for everything: 2 means Yellow, Store_sp[2] and, on a pop,
// partical[2]. The lists must therefore share the same order.
void Bubble_Script::Setup_Data() {
    a = Random::Range(kDriftMin, kDriftMax);
    Is_state = Bubble_State::HaveNotEat;
    const int colour = Random::Range(0, static_cast<int>(Store_sp.size()));
    Is_Bubble = static_cast<Bubble_Type>(colour);
    if (My_Sprite && colour < static_cast<int>(Store_sp.size())) My_Sprite->sprite = Store_sp[colour];
}

// Arms itself again on each run, so the single Invoke in Start keeps the balloon swaying.
void Bubble_Script::TranMove() {
    a = -a;
    Invoke("TranMove", Random::Range(1.f, 2.f));
}

void Bubble_Script::FixedUpdate() {
    if (Is_state == Bubble_State::Stop) return;
    // Set on every step, so a drift reversed by TranMove takes effect on the next one. At a step
    // of 0.02 s the rise is 150 * 0.02 = 3 units per second.
    if (My_Body) My_Body->SetVelocity({a, kRise * Time::fixedDeltaTime()});
    Play_Game2* game = Play_Game2::Instance.get().get();
    if (!game) return;
    // Popped balloons pass this test too: they go on rising unseen, which leaves time for burst
    // and note before the pool takes them.
    if (game->End_Pos && transform()->position().y >= game->End_Pos->transform()->position().y) {
        Leave();
    } else if (Is_state != Bubble_State::Ate && game->Finish) {
        // The round is over: the balloon vanishes without burst or note, but still rises to the
        // top to be pooled.
        SetAlpha(0.f);
        Is_state = Bubble_State::Ate;
        SetColliderOn(false);
    }
}

void Bubble_Script::Leave() {
    // Stop comes first, so FixedUpdate does nothing more and the balloon is not pooled twice.
    Is_state = Bubble_State::Stop;
    if (Play_Game2* game = Play_Game2::Instance.get().get()) game->ReturnToPool(*this);
    gameObject()->SetActive(false);
}

void Bubble_Script::OnMouseDown() { Finish(); }

void Bubble_Script::Finish() {
    // Only a balloon still in the air pops: a second pop would count a note twice.
    if (Is_state != Bubble_State::HaveNotEat) {
        Debug::Log("Bubble_Script: " + gameObject()->name + " is not poppable now");
        return;
    }
    SetAlpha(0.f);
    const auto colour = static_cast<std::size_t>(Is_Bubble);
    if (colour < partical.size() && partical[colour]) partical[colour]->SetActive(true);
    Is_state = Bubble_State::Ate;
    SetColliderOn(false);
    Play_Game2* game = Play_Game2::Instance.get().get();
    if (!game) return;
    if (Ad_source) {
        // The clip is fetched before NotePlayed reports the note, so that the report cannot change
        // which note sounds.
        Ad_source->clip = game->NoteClip();
        Ad_source->Play();
    }
    game->NotePlayed();
}

void Bubble_Script::Reset() {
    Setup_Data();
    // A burst stays on after its pop; a balloon back in play shows none.
    for (const Ref<GameObject>& burst : partical)
        if (burst) burst->SetActive(false);
    gameObject()->SetActive(true);
    SetColliderOn(true);
    SetAlpha(1.f);
}

void Bubble_Script::SetAlpha(float alpha) {
    if (My_Sprite) My_Sprite->color.a = alpha;
}

void Bubble_Script::SetColliderOn(bool on) {
    if (My_collider) My_collider->SetEnabled(on);
}

}  // namespace kp
