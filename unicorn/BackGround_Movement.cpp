/*
 * Adds speed times the frame time to Offset in Update, once the player's run has started, and
 * passes it to the sprite. The coroutine that Awake starts raises speed alongside it, so with
 * Time_up at 1 ten seconds of play add 0.1. Both ask Player_Movement about the state of the run.
 */
#include "unicorn/BackGround_Movement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "unicorn/Player_Movement.h"

namespace kp {

RunStatic<Ref<BackGround_Movement>> BackGround_Movement::Instance;

const ClassInfo& BackGround_Movement::StaticClass() {
    static const ClassInfo info("BackGround_Movement");
    return info;
}

void BackGround_Movement::Awake() {
    Instance = Ref<BackGround_Movement>(this);
    Render = GetComponent<SpriteRenderer>();
    if (!Render) Debug::Log("BackGround_Movement on " + gameObject()->Path() + ": no picture to scroll");
    StartCoroutine(Speed_up());
}

void BackGround_Movement::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<BackGround_Movement>();
}

Routine BackGround_Movement::Speed_up() {
    if (!(std::isfinite(Time_up) && Time_up > 0.f)) {
        // A step every frame would race the speed away: no steps at all.
        Debug::Log("BackGround_Movement: Time_up " + std::to_string(Time_up) + " is not a time; the speed stays");
        co_return;
    }
    while (true) {
        co_await Wait(Time_up);
        // The wait repeats even when nobody is playing; only the step is left out.
        if (Player_Movement::Playing()) speed += kSpeedStep;
    }
}

void BackGround_Movement::Update() {
    const Player_Movement* player = Player_Movement::Instance.get().get();
    if (!player || !player->Start_game) return;
    Offset += speed * Time::deltaTime();
    if (Render) Render->textureOffsetX = Offset;
    // Zeroed after this frame's scroll, so the picture stands still from the next frame on.
    if (player->Game_over) speed = 0.f;
}

}  // namespace kp
