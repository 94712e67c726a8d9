// unicorn: a hand tool of the hoof repair that follows the child's pointer while held and
// rests on its place otherwise: the pliers that pull the old nails and lay them on the table,
// and each scrubbing tool, which fades its dirt picture while it rubs its area fast.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "unicorn/Make_Repair.h"

namespace kp {

class GameObject;
class SpriteRenderer;

class Pliers_script : public Behaviour {
    KP_CLASS(Pliers_script)
public:
    static constexpr int kSlots = 8;           // nails to pull, one table slot each
    static constexpr float kFadeStep = 0.02f;  // alpha a fast stroke takes off the dirt

    bool Is_touch = false;                  // held by the pointer
    bool Can_CollPin = true;                // holds no nail
    Ref<GameObject> Pos;                    // where a gripped nail sits
    Ref<GameObject> Table;                  // the tool's resting place
    std::vector<Ref<GameObject>> Area_put;  // the table slots, used in order
    Ref<GameObject> Target_obj;             // the nail being carried
    Vector3 Pos_Ori{};                      // where it was pulled from
    Vector3 Pos_start{}, Pos_Next{};        // the tool at the previous and this scrubbing check
    Ref<SpriteRenderer> target_im;          // the dirt this tool fades
    int Pins = 0;                           // the next free table slot
    // World units the tool must move between two checks for a stroke to count. The stage
    // sets it for its scale: it is the speed of a child's rubbing, per physics step.
    float Min_stroke = 1.f;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerStay2D(Collider2D& other) override;

private:
    void Grip(GameObject& nail);
    void LayOnTable();
    void PutBack();
    void Scrub(Make_Repair& repair, GameObject& area, Make_Repair::Task_Work next);
    bool saidNoDirt_ = false;
};

}  // namespace kp
