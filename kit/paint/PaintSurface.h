// paint: hands the presses on the canvas element to its painting panel. It sits on the canvas
// alone, so that a press on a tool button never starts a stroke.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/ui/EventInterfaces.h"

namespace kp::paint {

class PaintPanel;

class PaintSurface : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    KP_CLASS(PaintSurface)
public:
    Ref<PaintPanel> panel;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};

}  // namespace kp::paint
