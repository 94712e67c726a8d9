#include "shell/EscapeEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "shell/Dialog.h"

namespace kp {

const ClassInfo& EscapeEvent::StaticClass() {
    static const ClassInfo info("EscapeEvent", {KP_OP(EscapeEvent, OnEscapeClick)});
    return info;
}

void EscapeEvent::OnEscapeClick() {
    World& world = gameObject()->world();
    if (!leaveTheApplication) {
        if (!sceneName.empty()) world.scenes().LoadSceneAsync(sceneName);
        return;
    }
    GameObject* exit = world.Find(kExitDialogName);
    if (!exit) return;
    Dialog* dialog = exit->GetComponent<Dialog>();
    if (!dialog) return;
    // A dialog already on its way in is left alone.
    if (!Dialog::ReadFlag(dialog->animator.get(), "On")) dialog->Show();
}

}  // namespace kp
