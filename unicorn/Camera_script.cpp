/*
 * Runs a chain of timed steps: Start schedules Delay_Camera, which raises both flags; Update then
 * moves position and size independently until each reaches its target; the end of the widening
 * schedules Delay_Canvas. The end of the glide triggers nothing.
 */
#include "unicorn/Camera_script.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "unicorn/Player_Movement.h"
#include "unicorn/StableSound.h"

namespace kp {
namespace {

// A speed that is not a positive number would never arrive: it arrives at once instead.
float Step(float perSecond, float dt) {
    return std::isfinite(perSecond) && perSecond > 0.f ? perSecond * dt : INFINITY;
}

}  // namespace

const ClassInfo& Camera_script::StaticClass() {
    static const ClassInfo info("Camera_script",
                                {KP_OP(Camera_script, Delay_Camera), KP_OP(Camera_script, Delay_Canvas)});
    return info;
}

void Camera_script::Start() {
    if (!My_camera) My_camera = GetComponent<Camera>();
    Target_Pos = {0, 0, -10};
    // Without a camera Size still counts up from its field value, so the interface and the rearing
    // still follow.
    if (My_camera)
        Size = My_camera->orthographicSize;
    else
        Debug::Log("Camera_script on " + gameObject()->Path() + ": no camera to move");
    Invoke("Delay_Camera", kWaitSeconds);
}

void Camera_script::Delay_Camera() { Start_Game_Pos = Start_Game_Size = true; }

void Camera_script::Update() {
    const float dt = Time::deltaTime();
    if (Start_Game_Pos) {
        Transform* t = transform();
        if (Vector3::Distance(t->position(), Target_Pos) == 0.f)
            Start_Game_Pos = false;
        else
            t->SetPosition(Vector3::MoveTowards(t->position(), Target_Pos, Step(speed, dt)));
    }
    if (Start_Game_Size) {
        if (Size < Size_Target) {
            // The cap keeps the last step from overshooting: 4.95 plus 0.1 towards a target of 5
            // gives 5.
            Size = std::fmin(Size_Target, Size + Step(Speed_Size, dt));
            if (My_camera) My_camera->orthographicSize = Size;
        } else {
            // Clearing the flag in the same branch makes this run once per widening; a Size
            // already at or above its target comes here straight away.
            Invoke("Delay_Canvas", kCanvasSeconds);
            Start_Game_Size = false;
        }
    }
}

void Camera_script::Delay_Canvas() {
    if (Canvas) Canvas->SetActive(true);
    StableSound::Open("295_HorseHurt");
    if (Player_Movement* player = Player_Movement::Instance.get().get())
        player->Play_state("Rearing");
    else
        Debug::Log("Camera_script: no unicorn to rear");
}

}  // namespace kp
