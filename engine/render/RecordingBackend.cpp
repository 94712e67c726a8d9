/*
 * Keeps a bounded queue of drawn frames, oldest first, and answers lookups by source path from the
 * newest one.
 */
#include "engine/render/RecordingBackend.h"

namespace kp {

void RecordingBackend::Draw(const DrawList& list, Color clear) {
    ++received_;
    // Dropping the oldest before adding holds the queue at keep_ frames: with 2, the third draw
    // removes the first.
    if (frames_.size() == keep_) frames_.pop_front();
    frames_.push_back({list.items(), clear});
}

const RecordingBackend::Frame& RecordingBackend::last() const {
    static const Frame none{{}, Color::Black()};
    return frames_.empty() ? none : frames_.back();
}

// The pointers refer into the stored frame, so they last until it is dropped or Clear runs.
std::vector<const DrawItem*> RecordingBackend::Find(const std::string& path) const {
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : last().items)
        if (item.source == path) out.push_back(&item);
    return out;
}

const DrawItem* RecordingBackend::FindFirst(const std::string& path) const {
    for (const DrawItem& item : last().items)
        if (item.source == path) return &item;
    return nullptr;
}

int RecordingBackend::IndexOf(const std::string& path) const {
    const auto& items = last().items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].source == path) return int(i);
    return -1;
}

void RecordingBackend::Clear() {
    frames_.clear();
    received_ = 0;
}

}  // namespace kp
