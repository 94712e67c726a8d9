/*
 * Fills a fixed set of slots with drawings, first those held only in memory and then the saved
 * files, and remembers their names so that a slot number can be turned back into a drawing.
 * Refresh rebuilds it all whenever the object is enabled. Index i means the same drawing in the
 * names, the pictures, the marks and the slots.
 */
#include "kit/paint/DrawingGallery.h"

#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "kit/paint/DrawingStore.h"

namespace kp::paint {

const ClassInfo& DrawingGallery::StaticClass() {
    static const ClassInfo info("DrawingGallery", {KP_OP(DrawingGallery, Refresh)});
    return info;
}

void DrawingGallery::OnEnable() { Refresh(); }

void DrawingGallery::Refresh() {
    // Comes first, so that a drawing which can be saved now is met below as a file.
    DrawingStore::RetryUnsaved();
    names_.clear();
    std::vector<std::shared_ptr<PixelImage>> pictures;
    std::vector<bool> unsaved;
    const auto& pending = DrawingStore::unsaved.get();
    // New copies are added at the back of the list, so walking it backwards gives the latest
    // first.
    for (auto it = pending.rbegin(); it != pending.rend() && names_.size() < slots.size(); ++it) {
        // One being saved shows once it is written (its thumbnail is made with its PNG).
        if (DrawingStore::Saving(it->name)) continue;
        names_.push_back(it->name);
        pictures.push_back(DrawingStore::UnsavedThumbnail(*it, thumbWidth, thumbHeight));
        unsaved.push_back(true);
    }
    for (const std::string& name : DrawingStore::Saved()) {
        if (names_.size() >= slots.size()) break;
        // The copy in memory stands for this name; its file would be a duplicate or an older
        // state.
        if (DrawingStore::FindUnsaved(name)) continue;
        std::shared_ptr<PixelImage> thumb =
            DrawingStore::Thumbnail(name, drawingWidth, drawingHeight, thumbWidth, thumbHeight);
        if (!thumb) continue;  // logged by the store
        names_.push_back(name);
        pictures.push_back(std::move(thumb));
        unsaved.push_back(false);
    }
    // Goes through every slot, so those left from a fuller showing are hidden and lose their
    // texture. The other two lists may be shorter than slots.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const bool used = i < names_.size();
        if (GameObject* slot = slots[i].get()) slot->SetActive(used);
        if (i < thumbs.size())
            if (RawImage* image = thumbs[i].get()) image->texture = used ? pictures[i] : nullptr;
        if (i < unsavedMarks.size())
            if (GameObject* mark = unsavedMarks[i].get()) mark->SetActive(used && unsaved[i]);
    }
}

std::string DrawingGallery::NameAt(int slot) const {
    if (slot < 0 || std::size_t(slot) >= names_.size()) {
        Debug::Log("DrawingGallery: no drawing in slot " + std::to_string(slot));
        return {};
    }
    return names_[std::size_t(slot)];
}

}  // namespace kp::paint
