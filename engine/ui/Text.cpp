/*
 * Fills one draw item from the text and its style, or none when empty.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace kp {

const ClassInfo& Text::StaticClass() {
    static const ClassInfo info("Text");
    return info;
}

bool Text::Fill(DrawItem& item, const Placement& placement) {
    if (text.empty()) return false;
    item.kind = DrawKind::Text;
    item.text = text;
    // NaN, infinite and negative sizes become 0; 32 at 2 pixels per unit gives 64.
    const float size = std::isfinite(fontSize) && fontSize > 0.f ? fontSize : 0.f;
    item.fontSize = size * placement.pixelsPerUnit;
    item.anchor = alignment;
    item.bold = bold;
    return true;
}

}  // namespace kp
