#include "playroom/RoomCover.h"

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
    if (room) room->SetEnabled(true);
}

}  // namespace kp
