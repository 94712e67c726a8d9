#include "unicorn/Sole_script.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "unicorn/Make_Repair.h"
#include "unicorn/ToolPointer.h"

namespace kp {

const ClassInfo& Sole_script::StaticClass() {
    static const ClassInfo info("Sole_script", {KP_OP(Sole_script, Tran_action)});
    return info;
}

void Sole_script::Start() {
    if (!anim) anim = GetComponent<Animator>();
}

void Sole_script::OnMouseDown() {
    Make_Repair* repair = Make_Repair::Instance.get().get();
    if (!repair || !repair->Accepts(Make_Repair::Task_Work::Pull_Sole) || !ToolPointer::Grabs(*gameObject())) return;
    repair->My_action = Make_Repair::Task_Work::Clean_1;
    repair->Start_work = false;
    removing_ = true;
    if (anim)
        anim->Play(kRemoveState);
    else
        Tran_action();  // no animation to wait for
}

void Sole_script::Tran_action() {
    Make_Repair* repair = Make_Repair::Instance.get().get();
    // Only after its own tap: a second end event or a stray call starts no second transition.
    if (!repair || !removing_) return;
    removing_ = false;
    repair->Tran_Work();
    if (anim) anim->SetEnabled(false);
}

}  // namespace kp
