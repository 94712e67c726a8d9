// unicorn: the new shoe of the hoof repair: dragged onto the hoof's shoe place it is fitted;
// let go anywhere else it springs back to its resting place.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

class Put_thing : public Behaviour {
    KP_CLASS(Put_thing)
public:
    bool Is_touch = false;
    bool IsCollision = false;  // over the shoe place
    Ref<GameObject> Pos_Ori;   // the resting place
    Ref<GameObject> Pos_end;   // the fitted place

    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    bool OverPlace(const Collider2D& other) const;
};

}  // namespace kp
