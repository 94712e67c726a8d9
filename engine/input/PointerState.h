// input: one pointer (the mouse or a finger) as the event system walks it each frame.
#pragma once
#include "engine/core/Math.h"

namespace kp {

struct PointerState {
    static constexpr int kMouseId = -1;

    int id = kMouseId;  // kMouseId for the mouse, else the finger id
    Vector2 position;   // screen pixels, (0, 0) at the bottom left
    Vector2 delta;      // movement since the previous frame
    bool down = false;  // pressed in this frame
    bool held = false;  // pressed now (true in the down frame, false in the up frame)
    bool up = false;    // released in this frame
    // Released without a real release (touch cancelled, focus lost): no click.
    bool canceled = false;
};

}  // namespace kp
