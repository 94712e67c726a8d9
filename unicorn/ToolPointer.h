// unicorn: the primary pointer (the mouse, or the finger that drives it) as the stable's
// dragged things read it. A second finger neither grabs a tool nor lets go of it.
#pragma once
#include "engine/core/Math.h"

namespace kp {

class GameObject;

class ToolPointer {
public:
    // The primary pointer's world point (z 0) under the main camera; false without one.
    static bool World(Vector3& out);
    // The primary pointer went down this frame on one of the object's colliders.
    static bool Grabs(const GameObject& g);
    // The primary pointer is not held any more.
    static bool LetsGo();
    // Moves `g` to the x and y of `to`, keeping its own z.
    static void PlaceAt(GameObject& g, Vector3 to);
};

}  // namespace kp
