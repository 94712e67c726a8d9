/*
 * Passes pointer downs and ups on its element to the panel's Press and Release, and drops them
 * when no panel is set.
 */
#include "kit/paint/PaintSurface.h"

#include "kit/paint/PaintPanel.h"

namespace kp::paint {

const ClassInfo& PaintSurface::StaticClass() {
    static const ClassInfo info("PaintSurface");
    return info;
}

void PaintSurface::OnPointerDown(PointerEventData& eventData) {
    if (PaintPanel* p = panel.get()) p->Press(eventData);
}

void PaintSurface::OnPointerUp(PointerEventData& eventData) {
    if (PaintPanel* p = panel.get()) p->Release(eventData);
}

}  // namespace kp::paint
