#include "playroom/RoomCover.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace kp {

const ClassInfo& RoomCover::StaticClass() {
    static const ClassInfo info("RoomCover");
    return info;
}

void RoomCover::OnEnable() {
    if (room) room->SetEnabled(false);
}

void RoomCover::OnDisable() {
    // A room on its way out stays as it is: switching a part of it back on would revive it.
    if (room && !room->gameObject()->IsDestroyRequested()) room->SetEnabled(true);
}

}  // namespace kp
