// unicorn: the runner's opening camera move: after a pause the camera glides to its place and
// widens its view; a second after the widening ends the interface shows and the unicorn rears.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class Camera;
class GameObject;

class Camera_script : public Behaviour {
    KP_CLASS(Camera_script)
public:
    static constexpr float kWaitSeconds = 1.5f;   // before the move
    static constexpr float kCanvasSeconds = 1.f;  // after the widening

    Ref<Camera> My_camera;  // the orthographic camera, its own when not set
    float speed = 1.f;      // glide, units per second
    Vector3 Target_Pos{0, 0, -10};
    float Size = 0.f;              // the current orthographic size
    float Size_Target = 0.f;       // the final orthographic size
    float Speed_Size = 1.f;        // widening, size units per second
    Ref<GameObject> Canvas;        // the runner's interface, hidden until the move ends
    bool Start_Game_Pos = false;   // the glide is running
    bool Start_Game_Size = false;  // the widening is running

    void Delay_Camera();
    void Delay_Canvas();

    void Start() override;
    void Update() override;
};

}  // namespace kp
