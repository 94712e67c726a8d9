// ui: what the canvases and canvas groups above an element decide for it, read in one walk.
#pragma once

namespace kp {

class Canvas;
class GameObject;

// Collected from the element up to the scene root: the canvases it lies under and the
// combined say of the enabled canvas groups (up to one that ignores its parents).
struct UiChain {
    Canvas* canvas = nullptr;     // nearest canvas (on the element or above)
    Canvas* root = nullptr;       // topmost canvas: places the tree and picks the mode
    Canvas* sorting = nullptr;    // the canvas whose sortingOrder applies
    bool canvasesEnabled = true;  // every canvas on the way is enabled
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static UiChain Of(const GameObject& element);
};

}  // namespace kp
