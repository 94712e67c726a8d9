/*
 * Drags the new shoe and fits it when it is let go over its place. The trigger callbacks keep
 * IsCollision up to date while the shoe is held, OnMouseUp reads it, and Update either follows the
 * pointer or brings the shoe back to rest. That return works only while Start_work is set, so the
 * fitted shoe stays at Pos_end once the finished task has cleared it.
 */
#include "unicorn/Put_thing.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "unicorn/Make_Repair.h"
#include "unicorn/StableSound.h"
#include "unicorn/ToolPointer.h"

namespace kp {

const ClassInfo& Put_thing::StaticClass() {
    static const ClassInfo info("Put_thing");
    return info;
}

void Put_thing::Update() {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    Vector3 pointer;
    if (Is_touch && ToolPointer::World(pointer))
        ToolPointer::PlaceAt(*gameObject(), pointer);
    else if (!Is_touch && repair && repair->Start_work && Pos_Ori)
        ToolPointer::PlaceAt(*gameObject(), Pos_Ori->transform()->position());
}

void Put_thing::OnMouseDown() {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    if (repair && repair->Start_work && ToolPointer::Grabs(*gameObject())) Is_touch = true;
}

void Put_thing::OnMouseUp() {
    Make_Repair* repair = Make_Repair::Instance.get().get();
    if (!repair || !repair->Start_work || !ToolPointer::LetsGo()) return;
    Is_touch = false;
    if (!IsCollision) return;  // springs back through Update
    StableSound::Open("281_Cui");
    if (Pos_end) ToolPointer::PlaceAt(*gameObject(), Pos_end->transform()->position());
    repair->Finish_task(Make_Repair::Task_Work::Put_Pin);
    if (repair->Finish_ef) repair->Finish_ef->Play();
}

// The tag alone is not enough: outside the time when Make_Repair accepts Put_Sole, entering or
// leaving the place leaves IsCollision unchanged.
bool Put_thing::OverPlace(const Collider2D& other) const {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    return repair && repair->Accepts(Make_Repair::Task_Work::Put_Sole) && other.gameObject()->tag == "Sole";
}

void Put_thing::OnTriggerStay2D(Collider2D& other) {
    if (OverPlace(other)) IsCollision = true;
}

void Put_thing::OnTriggerExit2D(Collider2D& other) {
    if (OverPlace(other)) IsCollision = false;
}

}  // namespace kp
