// ui: fades and switches off pointers for a whole UI subtree.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

// Applies to its object and everything below; a disabled group has no effect.
class CanvasGroup : public Behaviour {
    KP_CLASS(CanvasGroup)
public:
    float alpha = 1.f;           // multiplies the alpha of every graphic below
    bool interactable = true;    // off: selectables below ignore presses
    bool blocksRaycasts = true;  // off: graphics below stop taking pointers (they pass through)
    bool ignoreParentGroups = false;

    // The combined effect of the groups on `object` and above it.
    static float AlphaOf(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace kp
