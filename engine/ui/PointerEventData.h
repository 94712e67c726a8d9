// ui: what a pointer handler is told about the pointer.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace kp {

// What lies under a pointer: a UI element (the graphic's object) or a world collider's object.
struct RaycastResult {
    Ref<GameObject> gameObject;
    bool fromCollider = false;  // a world collider rather than a canvas element
    Vector3 worldPosition;      // the pointer's point in the world (colliders: on the camera's plane)
    int layer = 0;              // draw layer of the element (0 for colliders)
    int sequence = 0;           // hierarchy position of the element
};

// One per pointer (the mouse or a finger), kept from press to release.
struct PointerEventData {
    int pointerId = -1;     // -1 for the mouse, else the finger id
    Vector2 position;       // screen pixels, (0, 0) at the bottom left
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the current press began
    RaycastResult pointerCurrentRaycast;
    Ref<GameObject> pointerEnter;     // the element the pointer is over (the one that got enter)
    Ref<GameObject> pointerPress;     // the element that took the press
    Ref<GameObject> rawPointerPress;  // the element under the press, handler or not
    Ref<GameObject> pointerDrag;      // the element being dragged (or that may start a drag)
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressed = false;  // held now
    int clickCount = 0;
    // A handler may mark the event used; the system itself does not read it.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace kp
