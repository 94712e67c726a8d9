// shell: an animated dialog over a dimming area ("WhiteArea"): Show and Hide drive the two
// state machines' "On", "Off" and "Running" parameters.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class Dialog : public Behaviour {
    KP_CLASS(Dialog)
public:
    static constexpr const char* kWhiteAreaName = "WhiteArea";

    Ref<Animator> animator;           // the dialog's own; its object's when unset
    Ref<Animator> whiteAreaAnimator;  // the dimming area's; "WhiteArea"'s when unset
    // Content: what shows between Show and Hide (the box and its buttons); none leaves
    // showing to the animations alone.
    Ref<GameObject> panel;
    bool visible = false;

    void Show();
    void Hide();

    // A parameter the scene may have made a trigger or a boolean: setting a trigger fires it
    // (false resets it), reading one tells whether it is set. Missing parameters read false.
    static void SetFlag(Animator* a, const std::string& name, bool value);
    static void FireFlag(Animator* a, const std::string& name);
    static bool ReadFlag(const Animator* a, const std::string& name);

    void Start() override;

private:
    Animator* Own(const char* what);
    Animator* WhiteArea(const char* what);
};

}  // namespace kp
