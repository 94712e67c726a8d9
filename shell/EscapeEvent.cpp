/*
 * Turns the back key and the window's close request into a scene change, an exit dialog or the end
 * of the app. Both leaving paths find the dialog through ExitDialog, and Leave decides whether the
 * parental gate is asked before quitting.
 */
#include "shell/EscapeEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/Dialog.h"
#include "shell/ParentalGate.h"

namespace kp {

const ClassInfo& EscapeEvent::StaticClass() {
    static const ClassInfo info("EscapeEvent", {KP_OP(EscapeEvent, OnEscapeClick)});
    return info;
}

void EscapeEvent::OnEscapeClick() {
    World& world = gameObject()->world();
    if (!leaveTheApplication) {
        // With no scene name the key does nothing.
        if (!sceneName.empty()) world.scenes().LoadSceneAsync(sceneName);
        return;
    }
    // A dialog without an animator reads "On" as false and is therefore shown.
    Dialog* dialog = ExitDialog(world);
    // A dialog already on its way in is left alone.
    if (dialog && !Dialog::ReadFlag(dialog->animator.get(), "On")) dialog->Show();
}

Dialog* EscapeEvent::ExitDialog(World& world) {
    GameObject* exit = world.Find(kExitDialogName);
    return exit ? exit->GetComponent<Dialog>() : nullptr;
}

void EscapeEvent::OnCloseRequested(World& world) {
    Dialog* dialog = ExitDialog(world);
    // The visible flag is set by Dialog::Show at once, so a second close request counts even while
    // the dialog is still animating in.
    if (!dialog || dialog->visible) return Leave(world);
    dialog->Show();
}

void EscapeEvent::Leave(World& world) {
    if (!askGateToLeave) {
        Debug::Log("closing");
        world.Quit();
        return;
    }
    ParentalGate::Ask("leaving the app", [&world] {
        Debug::Log("closing");
        world.Quit();
    });
}

}  // namespace kp
