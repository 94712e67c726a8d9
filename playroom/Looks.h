// playroom: the few calls the room makes on an object's picture, text and animation state machine.
// The room's behaviours hold plain object references that content fills in; these calls find the
// part on the object and log (once per object and call) when it is missing.
#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace kp {

class GameObject;

class Looks {
public:
    // Restarts `state` on the object's animation state machine.
    static void PlayState(GameObject* obj, std::string_view state);
    // Enables or disables the object's animation state machine.
    static void SetAnimatorEnabled(GameObject* obj, bool on);
    // Shows the picture of that name on the object's image.
    static void SetSprite(GameObject* obj, std::string_view sprite);
    static void SetText(GameObject* obj, std::string_view text);
    static void SetColor(GameObject* obj, Color32 colour);
};

}  // namespace kp
