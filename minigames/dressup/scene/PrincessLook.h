// dressup scene: the princess's look: her skeleton (bones, the slots of every item, an idle
// sway), the attachment names of each slot by item index, and which items start free.
#pragma once
#include "engine/anim/SkeletonData.h"
#include "minigames/dressup/Data_Princess.h"

namespace kp {
class Princess_Controll;
}

namespace kp::dressup {

// Items per category, indices 0 to kItems - 1; the first kFreeItems are free from the start.
constexpr int kItems = 6;
constexpr int kFreeItems = 3;
// The looping idle animation.
constexpr const char* kIdle = "idle";

// A new skeleton, dressed in item 0 of everything, with every attachment of every item.
SkeletonDataPtr MakePrincessSkeleton();
// Fills the controller's attachment tables.
void FillAttachmentTables(Princess_Controll& controller);
// The unlock flags the scene starts with.
Data_Princess StartUnlocks();

}  // namespace kp::dressup
