/*
 * Sets a row of children side by side, centred on their anchor point, on every late update or on
 * request.
 */
#include "engine/ui/RowLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace kp {
namespace {

std::size_t ActiveChildren(GameObject& row) {
    std::size_t n = 0;
    for (Transform* child : row.transform()->children())
        if (child->gameObject()->activeSelf()) ++n;
    return n;
}

}  // namespace

const ClassInfo& RowLayout::StaticClass() {
    static const ClassInfo info("RowLayout", {KP_OP(RowLayout, Refresh)});
    return info;
}

void RowLayout::LateUpdate() { Refresh(); }

void RowLayout::Refresh() {
    GameObject* counted = countFrom ? countFrom.get() : gameObject();
    const std::size_t k = ActiveChildren(*counted);
    std::vector<RectTransform*> placed;
    for (Transform* child : transform()->children()) {
        // k is only a count: the first k children with a RectTransform are placed, active or not.
        if (placed.size() == k) break;
        if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) placed.push_back(rect);
    }
    // The empty case is split off because size() - 1 would wrap around.
    float width = placed.empty() ? 0.f : spacing * static_cast<float>(placed.size() - 1);
    for (RectTransform* rect : placed) width += rect->sizeDelta().x;
    // Widths 100 and 50 with spacing 10 total 160: x starts at -80 and the anchored positions
    // become -30 and 55.
    float x = -width / 2.f;
    for (RectTransform* rect : placed) {
        const float w = rect->sizeDelta().x;
        rect->SetAnchoredPosition({x + w / 2.f, rect->anchoredPosition().y});
        x += w + spacing;
    }
}

}  // namespace kp
