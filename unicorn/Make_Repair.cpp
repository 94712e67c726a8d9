/*
 * Steps a hoof repair through its stages by hiding one object and showing the next. Finish_task
 * stores the coming step, starts the transition and closes input; Next_Action, called when the
 * transition ends, sets that step up and opens input again. My_action therefore already names the
 * new step while the transition still plays, and Start_work is what keeps tools idle meanwhile.
 */
#include "unicorn/Make_Repair.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "unicorn/StableSound.h"

namespace kp {
namespace {

void SetShown(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

RunStatic<Ref<Make_Repair>> Make_Repair::Instance;

const ClassInfo& Make_Repair::StaticClass() {
    static const ClassInfo info("Make_Repair", {
                                                   KP_OP(Make_Repair, Tran_Work),
                                                   KP_OP(Make_Repair, Next_Action),
                                               });
    return info;
}

void Make_Repair::Start() {
    My_action = Task_Work::Pull_Pin;
    Instance = Ref<Make_Repair>(this);
    SetShown(Guide3, false);
}

void Make_Repair::OnDestroy() {
    // Clears the shared reference only if it still points here, so a repair that has since taken
    // over stays reachable.
    if (Instance.get().get() == this) Instance = Ref<Make_Repair>();
}

void Make_Repair::Tran_Work() {
    SetShown(Shadow, true);
    if (Finish_ef) Finish_ef->Play();
    StableSound::Open("289_Bell");
}

void Make_Repair::Finish_task(Task_Work next) {
    // Stored before the transition starts, because Next_Action takes no argument and reads the
    // step from here.
    My_action = next;
    Tran_Work();
    Start_work = false;
}

void Make_Repair::Next_Action() {
    Start_work = true;
    // What each entered step hides and shows; the steps not listed change nothing more.
    struct Change {
        // Pointers to members let one constant table serve whichever repair runs it.
        Task_Work step;
        Ref<GameObject> Make_Repair::*hide;
        Ref<GameObject> Make_Repair::*show;
    };
    // From Clean_1 to Put_Pin, step n hides Task_(n-1) and shows Task_n: Clean_2 is 4, so Task_3
    // goes and Task_4 comes. Pull_Sole breaks the pattern by showing Guide3.
    static constexpr Change kChanges[] = {
        {Task_Work::Pull_Sole, &Make_Repair::Task_1, &Make_Repair::Guide3},
        {Task_Work::Clean_1, &Make_Repair::Task_2, &Make_Repair::Task_3},
        {Task_Work::Clean_2, &Make_Repair::Task_3, &Make_Repair::Task_4},
        {Task_Work::Clean_3, &Make_Repair::Task_4, &Make_Repair::Task_5},
        {Task_Work::Clean_4, &Make_Repair::Task_5, &Make_Repair::Task_6},
        {Task_Work::Put_Sole, &Make_Repair::Task_6, &Make_Repair::Task_7},
        {Task_Work::Put_Pin, &Make_Repair::Task_7, &Make_Repair::Task_8},
    };
    for (const Change& c : kChanges) {
        if (c.step != My_action) continue;
        SetShown(this->*c.hide, false);
        SetShown(this->*c.show, true);
        return;
    }
    // Clean_5 needs more than one hide and one show, so it stays out of the table; it also swaps
    // the two nail objects and the caption.
    if (My_action == Task_Work::Clean_5) {
        if (task) task->text = kFinalCaption;
        SetShown(Nail_Top, true);
        SetShown(Nail_Bot, false);
        SetShown(Task_8, false);
        SetShown(Task_9, true);
    } else if (My_action == Task_Work::Finish) {
        SetShown(Task_9, false);
        Image* face = Bt_Exit ? Bt_Exit->GetComponent<Image>() : nullptr;
        if (face)
            face->sprite = Finish_im;
        else
            Debug::Log("Make_Repair: the exit button has no image for its finished face");
    }
}

}  // namespace kp
