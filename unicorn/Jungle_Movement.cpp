/*
 * Moves a scenery layer whose speed is kept apart from the ground's. Start puts the first two
 * pieces on screen and starts a coroutine that raises Speed while a run is on; Update moves both
 * pieces left and hands each one that passes End_Pos to Replace. Game over zeroes Speed, and the
 * coroutine adds nothing after that, so the layer stays still.
 */
#include "unicorn/Jungle_Movement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "unicorn/Player_Movement.h"

namespace kp {

const ClassInfo& Jungle_Movement::StaticClass() {
    static const ClassInfo info("Jungle_Movement");
    return info;
}

void Jungle_Movement::Start() {
    if (Jungles.size() < 3)
        Debug::Log("Jungle_Movement: " + std::to_string(Jungles.size()) + " pieces; the layer needs three");
    if (Jungles.size() > 0) Jungle_1 = Jungles[0];
    if (Jungles.size() > 1) Jungle_2 = Jungles[1];
    StartCoroutine(Speed_up());
}

Routine Jungle_Movement::Speed_up() {
    // The interval paces an endless loop, so zero, a negative number or NaN ends the coroutine
    // here.
    if (!(std::isfinite(Time_up) && Time_up > 0.f)) {
        Debug::Log("Jungle_Movement: Time_up " + std::to_string(Time_up) + " is not a time; the speed stays");
        co_return;
    }
    while (true) {
        co_await Wait(Time_up);
        if (Player_Movement::Playing()) Speed += kSpeedStep;
    }
}

void Jungle_Movement::Update() {
    const Player_Movement* player = Player_Movement::Instance.get().get();
    if (!player) return;
    if (player->Start_game && Start_Pos && End_Pos) {
        const float step = Speed * Time::deltaTime();
        for (Ref<GameObject>* piece : {&Jungle_1, &Jungle_2})
            if (*piece) (*piece)->transform()->Translate({-step, 0, 0});
        const float leave = End_Pos->transform()->position().x;
        // The loop goes over the fields themselves, so Replace can put another piece into Jungle_1
        // or Jungle_2.
        for (Ref<GameObject>* piece : {&Jungle_1, &Jungle_2})
            if (*piece && (*piece)->transform()->position().x <= leave) Replace(*piece);
    }
    if (player->Game_over) Speed = 0.f;
}

void Jungle_Movement::Replace(Ref<GameObject>& piece) {
    GameObject* left = piece.get();
    left->SetActive(false);
    bool any = false;
    // The piece that left is already hidden and would pass as free, hence the extra test against
    // it.
    for (const Ref<GameObject>& j : Jungles) any = any || (j && !j->activeSelf() && j.get() != left);
    if (!any) {
        // Fewer than three pieces: the one that left comes round again rather than none.
        if (!reportedFew_) Debug::Log("Jungle_Movement: no other piece is free; the same one comes round again");
        reportedFew_ = true;
    } else {
        const int count = static_cast<int>(Jungles.size());
        // Draws until a free piece comes up; the check above proved there is one. With three
        // different pieces only one qualifies, about one draw in three.
        while (true) {
            const Ref<GameObject>& drawn = Jungles[static_cast<std::size_t>(Random::Range(0, count))];
            if (drawn && !drawn->activeSelf() && drawn.get() != left) {
                piece = drawn;
                break;
            }
        }
    }
    piece->SetActive(true);
    piece->transform()->SetPosition(Start_Pos->transform()->position());
}

}  // namespace kp
