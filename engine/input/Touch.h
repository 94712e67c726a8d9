// input: one finger on the screen as a frame sees it.
#pragma once
#include "engine/core/Math.h"

namespace kp {

// Began in the frame the finger went down, Moved when its position changed this frame
// (deltaPosition is non-zero), Stationary otherwise, Ended or Canceled in its last frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;       // screen pixels, (0, 0) at the bottom left
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Stationary;
};

}  // namespace kp
