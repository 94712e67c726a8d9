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
    item.fillFrom = defaults.fillFrom;
    item.flipX = defaults.flipX;
    item.flipY = defaults.flipY;
    item.text.clear();
    item.fontSize = defaults.fontSize;
    item.bold = defaults.bold;
    item.anchor = defaults.anchor;
    item.points.clear();
    item.width = defaults.width;
    item.pixels.reset();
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

void DrawList::PopBack() {
    if (items_.empty()) return;
    spare_.push_back(std::move(items_.back()));
    items_.pop_back();
}

// Sorts small keys instead of the items, with the position as the last key so that ties keep
// the order of Add, then moves each item once.
void DrawList::Sort() {
    keys_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        keys_.push_back({items_[i].layer, items_[i].order, static_cast<std::uint32_t>(i)});
    auto less = [](const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    };
    if (std::is_sorted(keys_.begin(), keys_.end(), less)) return;
    std::sort(keys_.begin(), keys_.end(), less);
    sorted_.clear();
    for (const SortKey& k : keys_) sorted_.push_back(std::move(items_[k.index]));
    items_.swap(sorted_);
}

std::vector<const DrawItem*> DrawList::From(const std::string& path) const {
    std::vector<const DrawItem*> out;
    for (const auto& item : items_)
        if (item.source == path) out.push_back(&item);
    return out;
}

}  // namespace kp
