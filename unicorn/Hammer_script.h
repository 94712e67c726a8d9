// unicorn: the hammer of the hoof repair: carried onto a new nail it strikes it once; at the
// end of the blow the nail shows driven and the hammer goes back to its place.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class Animator;
class GameObject;

class Hammer_script : public Behaviour {
    KP_CLASS(Hammer_script)
public:
    static constexpr int kNails = 8;
    static constexpr const char* kBlowState = "Drop";  // its end calls Finish

    bool Is_touch = false;
    bool Can_CollPin = true;     // free to strike (not in a blow)
    int Pins = kNails;           // nails still to drive
    Ref<GameObject> Table;       // the resting place
    Ref<GameObject> target_obj;  // the nail struck last
    Ref<Animator> anim;
    std::string Used_pin1, Used_pin2;  // a driven nail's pictures, for Pin_1..4 and Pin_5..8

    // The end of one blow (the end of the state "Drop").
    void Finish();

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace kp
