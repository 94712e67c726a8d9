/*
 * Builds the box that asks whether to leave the app, as a canvas of its own under the hub. Yes
 * calls the hub, while no and the back key call Hide on the dialog's own object. Two small
 * animator controllers are made in code, and the Dialog component receives the animators and the
 * panel once they exist.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/UiPieces.h"
#include "shell/Dialog.h"
#include "shell/EscapeEvent.h"
#include "shell/scene/MenuParts.h"

namespace kp::shellscene {
namespace {

// The box pops in on "On" and is gone on "Off"; the dimming area only keeps "Running".
AnimatorControllerPtr BoxController() {
    auto c = std::make_shared<AnimatorController>("ExitConfirmDialog");
    c->AddBool("On");
    c->AddBool("Off");
    c->AddState("Hidden", 1.f, true);
    // Both axes grow together from 0.7 to full size in 0.2 s, so the box keeps its proportions
    // while it pops in.
    c->AddState("Shown", 0.2f)
        .Curve(AnimatedProperty::ScaleX, {{0.f, 0.7f}, {0.2f, 1.f}})
        .Curve(AnimatedProperty::ScaleY, {{0.f, 0.7f}, {0.2f, 1.f}});
    // Each bool opens one direction only. Whoever sets one must clear the other: with both true,
    // each state would have its way out open.
    c->AddTransition("Hidden", "Shown").WhenBool("On", true);
    c->AddTransition("Shown", "Hidden").WhenBool("Off", true);
    return c;
}

AnimatorControllerPtr ShadeController() {
    auto c = std::make_shared<AnimatorController>("WhiteArea");
    c->AddBool("Running");
    c->AddState("Idle", 1.f, true);
    return c;
}

}  // namespace

void BuildExitDialog(World& w, GameObject* hub) {
    GameObject* dialogObject = kit::Element(w, EscapeEvent::kExitDialogName, hub->transform(), {0, 0},
                                            {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    auto* canvas = dialogObject->AddComponent<Canvas>();
    canvas->sortingOrder = kExitDialogOrder;
    auto* dialog = dialogObject->AddComponent<Dialog>();

    GameObject* panel = kit::ModalPanel(w, "panel", dialogObject->transform());
    // Zero size and no picture: this object is here for its name and its animator.
    GameObject* shade = kit::Element(w, Dialog::kWhiteAreaName, panel->transform(), {0, 0}, {0, 0});
    shade->AddComponent<Animator>()->controller = ShadeController();
    GameObject* box = kit::ImageElement(w, "box", panel->transform(), "panel_exit", {0, 0}, {560, 380});
    auto* pop = box->AddComponent<Animator>();
    pop->controller = BoxController();
    kit::Pressable(w, "Btn_yes", box->transform(), "button_ok", {-120, -110}, {110, 110}, hub, "QQQQQ");
    kit::BackKeyPresses(
        kit::Pressable(w, "Btn_no", box->transform(), "button_close", {120, -110}, {110, 110}, dialogObject, "Hide"));
    // Dialog was added before the pieces it drives, so its references can only be filled in here.
    dialog->animator = pop;
    dialog->whiteAreaAnimator = shade->GetComponent<Animator>();
    dialog->panel = panel;
}

}  // namespace kp::shellscene
