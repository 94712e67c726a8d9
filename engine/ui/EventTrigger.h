// ui: bound calls on a pointer going down on an element and coming up again (a button that acts
// while held, such as a fly button).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace kp {

// onPointerUp goes with every onPointerDown, wherever the pointer is released (the press's
// element hears the release). Inactive or disabled, it calls nothing.
class EventTrigger : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    KP_CLASS(EventTrigger)
public:
    UIEvent onPointerDown;
    UIEvent onPointerUp;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Presses and releases from code (the scenario runner, keys).
    void Down();
    void Up();
};

}  // namespace kp
