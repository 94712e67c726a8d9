#include "engine/render/DrawList.h"

#include <algorithm>

namespace kp {
namespace {
// Back to the defaults of DrawItem, keeping the capacity of strings and points.
void Reset(DrawItem& item) {
    static const DrawItem defaults;
    item.kind = defaults.kind;
    item.sprite.clear();
    item.rect = defaults.rect;
    item.rotation = defaults.rotation;
    item.color = defaults.color;
    item.fillAmount = defaults.fillAmount;
    item.flipX = defaults.flipX;
    item.flipY = defaults.flipY;
    item.text.clear();
    item.fontSize = defaults.fontSize;
    item.anchor = defaults.anchor;
    item.points.clear();
    item.width = defaults.width;
    item.layer = defaults.layer;
    item.order = defaults.order;
    item.source.clear();
}
}  // namespace

void DrawList::Clear() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) spare_.push_back(std::move(*it));
    items_.clear();
}

DrawItem& DrawList::Emplace() {
    if (spare_.empty()) return items_.emplace_back();
    items_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    DrawItem& item = items_.back();
    Reset(item);
    return item;
}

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
