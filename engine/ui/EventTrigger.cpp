/*
 * Passes pointer presses and releases, and direct calls to Down and Up, on to the bound events;
 * each call checks anew that the component is active and enabled.
 */
#include "engine/ui/EventTrigger.h"

namespace kp {

const ClassInfo& EventTrigger::StaticClass() {
    static const ClassInfo info("EventTrigger", {KP_OP(EventTrigger, Down), KP_OP(EventTrigger, Up)});
    return info;
}

void EventTrigger::OnPointerDown(PointerEventData&) { Down(); }

void EventTrigger::OnPointerUp(PointerEventData&) { Up(); }

void EventTrigger::Down() {
    if (isActiveAndEnabled()) onPointerDown.Invoke();
}

void EventTrigger::Up() {
    if (isActiveAndEnabled()) onPointerUp.Invoke();
}

}  // namespace kp
