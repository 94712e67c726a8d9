#pragma once

namespace kp {

class Camera;
class GameObject;

// What the world renderers (sprites, shapes, lines) share about layers.
class WorldLayer {
public:
    // Whether the camera's culling mask takes the object's layer (always, without a camera).
    static bool Visible(const Camera* camera, const GameObject& object);
    // The item layer for a sorting layer id; an unknown id is logged once per renderer
    // (through `reported`) and draws in the default layer.
    static int Value(int sortingLayerID, bool& reported, const GameObject& object);
};

}  // namespace kp
