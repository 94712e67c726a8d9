/*
 * Carries one segment left at the world's speed and replaces it once it reaches End_Pos. The
 * successor is a random template from GamePlay_control, placed at Start_Pos, and the old segment
 * is then destroyed, so the chain goes on as long as each copy carries this behaviour too.
 */
#include "unicorn/Map_Control.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "unicorn/BackGround_Movement.h"
#include "unicorn/GamePlay_control.h"
#include "unicorn/Player_Movement.h"

namespace kp {

const ClassInfo& Map_Control::StaticClass() {
    static const ClassInfo info("Map_Control");
    return info;
}

void Map_Control::Update() {
    const Player_Movement* player = Player_Movement::Instance.get().get();
    const BackGround_Movement* world = BackGround_Movement::Instance.get().get();
    const GamePlay_control* control = GamePlay_control::Instance.get().get();
    // Replace uses the control without a test of its own and relies on this one.
    if (!player || !world || !control) return;
    if (player->Game_over) {
        Speed = 0.f;
        return;
    }
    Speed = world->speed;
    // At a world speed of 0.5 the segment covers 0.5 * 14.8 = 7.4 units per second.
    transform()->Translate({-Speed * kUnitsPerSpeed * Time::deltaTime(), 0, 0});
    if (control->End_Pos && transform()->position().x <= control->End_Pos->transform()->position().x) Replace();
}

void Map_Control::Replace() {
    const GamePlay_control& control = *GamePlay_control::Instance.get();
    if (control.Maps.empty() || !control.Start_Pos) {
        Debug::Log("Map_Control: no segments or no start place to follow " + gameObject()->name);
    } else {
        const int pick = Random::Range(0, static_cast<int>(control.Maps.size()));
        const TemplateRef& next = control.Maps[static_cast<std::size_t>(pick)];
        // The copy goes under this segment's parent, not under the segment, so it outlives the
        // Destroy below.
        if (GameObject* copy = Instantiate(next, control.Start_Pos->transform()->position(), Quaternion::Identity(),
                                           transform()->parent()))
            Debug::Log("Map_Control: next segment " + copy->name);
        else
            Debug::Log("Map_Control: segment " + std::to_string(pick) + " is empty");
    }
    // Runs even when nothing was placed; otherwise a segment past End_Pos would come back here on
    // each frame.
    Destroy(gameObject());
}

}  // namespace kp
