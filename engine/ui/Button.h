// ui: a pressable button that runs its onClick calls.
#pragma once
#include "engine/core/Operations.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace kp {

// A click is a press and a release over the button by the same pointer, without a drag
// taking over and without the touch being cancelled.
class Button : public Selectable, public IPointerClickHandler {
    KP_CLASS(Button)
public:
    UIEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code (the runner, keyboard shortcuts): ignored unless active and interactable.
    void Press();
};

}  // namespace kp
