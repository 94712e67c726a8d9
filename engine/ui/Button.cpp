/*
 * Turns a pointer click or a call from code into onClick, behind one check for active and
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace kp {

const ClassInfo& Button::StaticClass() {
    static const ClassInfo info("Button", {KP_OP(Button, Press)});
    return info;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace kp
