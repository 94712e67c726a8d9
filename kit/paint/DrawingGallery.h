// paint: the small gallery of the newest drawings on the album screen. Each slot shows a
// thumbnail; drawings not saved yet (a full disk) come first, from memory, marked as such.
// A damaged or missing file is skipped with a log line and the next drawing takes its slot.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {
class RawImage;
}

namespace kp::paint {

class DrawingGallery : public Behaviour {
    KP_CLASS(DrawingGallery)
public:
    std::vector<Ref<GameObject>> slots;           // a thumbnail button each; hidden while empty
    std::vector<Ref<RawImage>> thumbs;            // the thumbnail of each slot
    std::vector<Ref<GameObject>> unsavedMarks;    // shown on a slot whose drawing is not saved yet
    int drawingWidth = 900, drawingHeight = 600;  // the painting panel's canvas
    int thumbWidth = 180, thumbHeight = 120;

    // Fills the slots again (saving what could not be saved before, when it can be now).
    void Refresh();
    // The drawing shown in a slot; empty for an empty slot.
    std::string NameAt(int slot) const;
    int shownCount() const { return int(names_.size()); }

    void OnEnable() override;

private:
    std::vector<std::string> names_;
};

}  // namespace kp::paint
