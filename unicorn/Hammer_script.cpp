/*
 * Drives nails by a drag and a blow. Is_touch says whether the hammer follows the pointer or rests
 * at the table; Can_CollPin is false from contact until Finish and holds it in place meanwhile.
 * OnCollisionEnter2D starts the blow and counts the nail; Finish redraws the nail, frees the
 * hammer and, after the last nail, reports to Make_Repair.
 */
#include "unicorn/Hammer_script.h"

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "unicorn/Make_Repair.h"
#include "unicorn/StableSound.h"
#include "unicorn/ToolPointer.h"

namespace kp {
namespace {

using Task = Make_Repair::Task_Work;

// The driven picture of each nail by its name: 1 for Used_pin1, 2 for Used_pin2.
struct DrivenLook {
    std::string_view name;
    int picture;
};
constexpr std::array<DrivenLook, 8> kDriven = {{
    {"Pin_1", 1},
    {"Pin_2", 1},
    {"Pin_3", 1},
    {"Pin_4", 1},
    {"Pin_5", 2},
    {"Pin_6", 2},
    {"Pin_7", 2},
    {"Pin_8", 2},
}};

}  // namespace

const ClassInfo& Hammer_script::StaticClass() {
    static const ClassInfo info("Hammer_script", {KP_OP(Hammer_script, Finish)});
    return info;
}

void Hammer_script::Start() { anim = GetComponent<Animator>(); }

void Hammer_script::Update() {
    if (!Can_CollPin) return;  // it stays put during a blow
    Vector3 pointer;
    if (Is_touch && ToolPointer::World(pointer))
        ToolPointer::PlaceAt(*gameObject(), pointer);
    else if (!Is_touch && Table)
        ToolPointer::PlaceAt(*gameObject(), Table->transform()->position());
}

void Hammer_script::OnMouseDown() {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    if (repair && repair->Start_work && ToolPointer::Grabs(*gameObject())) Is_touch = true;
}

void Hammer_script::OnMouseUp() {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    if (repair && repair->Start_work && ToolPointer::LetsGo()) Is_touch = false;
}

void Hammer_script::OnCollisionEnter2D(const Collision2D& collision) {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    GameObject* nail = collision.gameObject;
    // The hammer works in its own step only: an old nail is a "Pin" too.
    if (!repair || repair->My_action != Task::Put_Pin || !nail || nail->tag != "Pin" || !Can_CollPin) return;
    // Closed before anything else, so another contact during the same blow cannot lower Pins
    // again.
    Can_CollPin = false;
    --Pins;
    target_obj = nail;
    // With an Animator the blow stays open here and Finish has to be called later to end it;
    // without one it ends in the same call.
    if (anim)
        anim->Play(kBlowState);
    else
        Finish();  // no blow to wait for
}

void Hammer_script::Finish() {
    if (Can_CollPin) return;  // no blow under way: nothing to count
    StableSound::Open("297_HammerSound");
    // Pins was already lowered at contact: from 2, the first blow leaves 1 and the second leaves
    // 0, which ends the task.
    if (Pins == 0)
        if (Make_Repair* repair = Make_Repair::Instance.get().get()) repair->Finish_task(Task::Clean_5);
    if (GameObject* nail = target_obj.get()) {
        // A nail whose name is not in the table keeps its picture.
        for (const DrivenLook& look : kDriven)
            if (look.name == nail->name) {
                if (auto* picture = nail->GetComponent<SpriteRenderer>())
                    picture->sprite = look.picture == 1 ? Used_pin1 : Used_pin2;
            }
        // With its area off, a driven nail cannot be struck and counted a second time.
        if (auto* area = nail->GetComponent<BoxCollider2D>()) area->SetEnabled(false);
    }
    // Drops the hammer, so the next Update returns it to the table, when one is set, and it must
    // be grabbed again.
    Is_touch = false;
    Can_CollPin = true;
}

}  // namespace kp
