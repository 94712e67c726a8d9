// playroom: a game that covers the whole Play room: while its object is active the room's
// canvas draws nothing and takes no pointers, so the game's own camera view shows through.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class Canvas;

class RoomCover : public Behaviour {
    KP_CLASS(RoomCover)
public:
    Ref<Canvas> room;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kp
