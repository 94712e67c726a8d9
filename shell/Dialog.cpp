/*
 * Opens and closes a dialog by switching its panel and driving two animators, its own and the
 * dimming area's. Start fills in animators that were not assigned; Show and Hide then fetch them
 * through Own and WhiteArea, which log a missing one so that the rest of the step still runs.
 * Parameters go through SetFlag and FireFlag, which look up the type first, so the same calls work
 * with triggers and booleans.
 */
#include "shell/Dialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {
namespace {

// Null stands for no animator, no controller or no such parameter; callers treat the three alike.
const AnimatorParameter* FindParameter(const Animator* a, const std::string& name) {
    if (!a || !a->controller) return nullptr;
    const int i = a->controller->FindParameter(name);
    if (i < 0 || static_cast<std::size_t>(i) >= a->controller->parameters().size()) return nullptr;
    return &a->controller->parameters()[static_cast<std::size_t>(i)];
}

}  // namespace

const ClassInfo& Dialog::StaticClass() {
    static const ClassInfo info("Dialog", {
                                              KP_OP(Dialog, Show),
                                              KP_OP(Dialog, Hide),
                                          });
    return info;
}

void Dialog::Start() {
    if (!animator) animator = GetComponent<Animator>();
    if (!whiteAreaAnimator) {
        if (GameObject* area = gameObject()->world().Find(kWhiteAreaName, true))
            whiteAreaAnimator = area->GetComponent<Animator>();
    }
}

void Dialog::Show() {
    visible = true;
    if (panel) panel->SetActive(true);
    if (Animator* area = WhiteArea("Show")) FireFlag(area, "Running");
    if (Animator* own = Own("Show")) {
        // Clearing the opposite flag first keeps a leftover "Off" from closing the dialog as it
        // opens; Hide does the same with "On".
        SetFlag(own, "Off", false);
        FireFlag(own, "On");
    }
}

void Dialog::Hide() {
    visible = false;
    if (panel) panel->SetActive(false);
    if (Animator* area = WhiteArea("Hide")) SetFlag(area, "Running", false);
    if (Animator* own = Own("Hide")) {
        SetFlag(own, "On", false);
        FireFlag(own, "Off");
    }
}

Animator* Dialog::Own(const char* what) {
    Animator* a = animator.get();
    if (!a) Debug::Log(std::string("Dialog.") + what + " on " + gameObject()->Path() + ": no animator");
    return a;
}

Animator* Dialog::WhiteArea(const char* what) {
    Animator* a = whiteAreaAnimator.get();
    if (!a) Debug::Log(std::string("Dialog.") + what + " on " + gameObject()->Path() + ": no WhiteArea animator");
    return a;
}

void Dialog::SetFlag(Animator* a, const std::string& name, bool value) {
    if (!a) return;
    const AnimatorParameter* p = FindParameter(a, name);
    // SetBool does not suit a trigger, so true and false become set and reset.
    if (p && p->type == AnimatorParameterType::Trigger) {
        if (value)
            a->SetTrigger(name);
        else
            a->ResetTrigger(name);
        return;
    }
    a->SetBool(name, value);  // logs a parameter the controller lacks
}

// A boolean fired here stays true until SetFlag clears it. Any other type, or a missing parameter,
// goes to SetTrigger.
void Dialog::FireFlag(Animator* a, const std::string& name) {
    if (!a) return;
    const AnimatorParameter* p = FindParameter(a, name);
    if (p && p->type == AnimatorParameterType::Bool)
        a->SetBool(name, true);
    else
        a->SetTrigger(name);
}

bool Dialog::ReadFlag(const Animator* a, const std::string& name) {
    const AnimatorParameter* p = FindParameter(a, name);
    // This also covers a null animator, so the reads below never dereference one.
    if (!p) return false;
    return p->type == AnimatorParameterType::Trigger ? a->IsTriggerSet(name) : a->GetBool(name);
}

}  // namespace kp
