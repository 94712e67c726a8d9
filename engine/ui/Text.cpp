#include "engine/ui/Text.h"

#include <cmath>

namespace kp {

const ClassInfo& Text::StaticClass() {
    static const ClassInfo info("Text");
    return info;
}

void Text::Fill(DrawContext& context, DrawItem& item, const Placement& placement) {
    if (text.empty()) return;
    item.kind = DrawKind::Text;
    item.text = text;
    const float size = std::isfinite(fontSize) && fontSize > 0.f ? fontSize : 0.f;
    item.fontSize = size * placement.pixelsPerUnit;
    item.anchor = alignment;
    context.list.Add(std::move(item));
}

}  // namespace kp
