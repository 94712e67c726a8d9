/*
 * Changes which attachment a skeleton's slot shows, and looks up list entries with a range check.
 * Failures are logged and returned, so callers can carry on.
 */
#include "unicorn/SkinSlot.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kp {

bool SkinSlot::Update(SkeletonAnimation* ske, const std::string& slot, const std::string& attachment, const char* who) {
    if (!ske) {
        Debug::Log(std::string(who) + ": no skeleton for slot " + slot);
        return false;
    }
    if (!ske->SetSetupAttachment(slot, attachment)) {
        Debug::Log(std::string(who) + ": skeleton on " + ske->gameObject()->Path() + " has no slot \"" + slot + "\"");
        return false;
    }
    // Reached only once the slot was found, so a failed update leaves the display as it was.
    ske->Initialize(true);
    return true;
}

const std::string* SkinSlot::At(const std::vector<std::string>& list, int index, const char* what) {
    // The pointer leads into the caller's list and holds only while that list is unchanged.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
    Debug::Log(std::string("unicorn: ") + what + " has no entry " + std::to_string(index));
    return nullptr;
}

}  // namespace kp
