#include "engine/render/DrawList.h"

#include <algorithm>

namespace kp {

void DrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
}

std::vector<const DrawItem*> DrawList::From(const std::string& path) const {
    std::vector<const DrawItem*> out;
    for (const auto& item : items_)
        if (item.source == path) out.push_back(&item);
    return out;
}

}  // namespace kp
