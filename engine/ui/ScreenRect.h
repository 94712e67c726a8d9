// ui: where a UI element is on the screen.
#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace kp {

class GameObject;

// The screen rectangle (pixels, (0, 0) at the bottom left) covering an object that has a
// RectTransform under a canvas, after laying out its chain; nothing otherwise. A rotated
// element gives the box around its corners.
std::optional<Rect> ScreenRectOf(const GameObject& object);

}  // namespace kp
