/*
 * Moves a hand tool with the pointer and turns its contacts into progress of the repair step that
 * Make_Repair holds as current. A press sets Is_touch, and Update then keeps the tool at the
 * pointer, or at its table place once let go. In the pulling step, collisions carry one nail at a
 * time to the table; in a cleaning step, staying inside the matching area fades the dirt.
 * Can_CollPin and Target_obj change together, so the tool is either free or carrying one nail. The
 * last nail and a fully faded picture each end their step through Finish_task.
 */
#include "unicorn/Pliers_script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "unicorn/Make_Repair.h"
#include "unicorn/StableSound.h"
#include "unicorn/ToolPointer.h"

namespace kp {
namespace {

using Task = Make_Repair::Task_Work;

// The scrubbing passes in the order they are checked: the step, its area's tag, the next step.
struct Pass {
    Task step;
    const char* tag;
    Task next;
};
// The first four passes do not run straight into the fifth: Clean_4 hands over to Put_Sole, and
// Clean_5 leads to Finish.
constexpr Pass kPasses[] = {
    {Task::Clean_1, "Clean_1", Task::Clean_2}, {Task::Clean_2, "Clean_2", Task::Clean_3},
    {Task::Clean_3, "Clean_3", Task::Clean_4}, {Task::Clean_4, "Clean_4", Task::Put_Sole},
    {Task::Clean_5, "Clean_5", Task::Finish},
};

void SetNailArea(GameObject& nail, bool on) {
    if (auto* area = nail.GetComponent<CircleCollider2D>()) area->SetEnabled(on);
}

}  // namespace

const ClassInfo& Pliers_script::StaticClass() {
    static const ClassInfo info("Pliers_script");
    return info;
}

void Pliers_script::Start() { Pos_start = transform()->position(); }

// While the tool is held but the pointer gives no world position, neither branch runs and the tool
// stays where it is.
void Pliers_script::Update() {
    Vector3 pointer;
    if (Is_touch && ToolPointer::World(pointer))
        ToolPointer::PlaceAt(*gameObject(), pointer);
    else if (!Is_touch && Table)
        ToolPointer::PlaceAt(*gameObject(), Table->transform()->position());
}

void Pliers_script::OnMouseDown() {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    if (repair && repair->Start_work && ToolPointer::Grabs(*gameObject())) Is_touch = true;
}

void Pliers_script::OnMouseUp() {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    if (!repair || !repair->Start_work || !ToolPointer::LetsGo()) return;
    Is_touch = false;
    // A nail let go before it touched the table returns to its hole. This also empties Target_obj,
    // so a later touch of the table by the resting pliers lays nothing down.
    if (repair->My_action == Task::Pull_Pin && !Can_CollPin && Target_obj) PutBack();
}

void Pliers_script::OnCollisionEnter2D(const Collision2D& collision) {
    const Make_Repair* repair = Make_Repair::Instance.get().get();
    GameObject* other = collision.gameObject;
    // The pliers work in their own step only: a nail of the new shoe is a "Pin" too.
    if (!repair || !other || repair->My_action != Task::Pull_Pin) return;
    if (other->tag == "Pin" && Can_CollPin && Is_touch)
        Grip(*other);
    else if (other->tag == "Table" && !Can_CollPin && Target_obj)
        LayOnTable();
}

void Pliers_script::Grip(GameObject& nail) {
    StableSound::Open("281_Cui");
    Can_CollPin = false;
    // The nail's circle collider goes off while it is carried and stays off once it lies on the
    // table; only PutBack turns it on again.
    SetNailArea(nail, false);
    Pos_Ori = nail.transform()->position();
    if (Pos) {
        nail.transform()->SetParent(Pos->transform());
        nail.transform()->SetPosition(Pos->transform()->position());
    }
    Target_obj = &nail;
}

void Pliers_script::LayOnTable() {
    Can_CollPin = true;
    GameObject* nail = Target_obj.get();
    Target_obj = nullptr;
    nail->transform()->SetParent(transform()->parent());
    if (Pins >= 0 && Pins < static_cast<int>(Area_put.size()) && Area_put[static_cast<std::size_t>(Pins)])
        nail->transform()->SetPosition(Area_put[static_cast<std::size_t>(Pins)]->transform()->position());
    else
        Debug::Log("Pliers_script: no table slot " + std::to_string(Pins) + " on " + gameObject()->Path());
    // Pins runs from 0 to 7. The first seven nails each advance it, and the eighth, laid in slot
    // 7, moves the repair on to Pull_Sole instead.
    if (Pins < kSlots - 1) {
        ++Pins;
    } else if (Make_Repair* repair = Make_Repair::Instance.get().get()) {
        repair->Finish_task(Task::Pull_Sole);
    }
}

void Pliers_script::PutBack() {
    Can_CollPin = true;
    GameObject* nail = Target_obj.get();
    Target_obj = nullptr;
    nail->transform()->SetPosition(Pos_Ori);
    nail->transform()->SetParent(transform()->parent());
    SetNailArea(*nail, true);
}

void Pliers_script::OnTriggerStay2D(Collider2D& other) {
    Make_Repair* repair = Make_Repair::Instance.get().get();
    if (!repair || !repair->Start_work) return;
    // One pass belongs to each scrubbing step; a finished pass clears Start_work, so no later
    // check applies in the same call.
    for (const Pass& pass : kPasses)
        if (repair->My_action == pass.step && other.gameObject()->tag == pass.tag) {
            Scrub(*repair, *other.gameObject(), pass.next);
            return;
        }
}

void Pliers_script::Scrub(Make_Repair& repair, GameObject& area, Make_Repair::Task_Work next) {
    Pos_Next = transform()->position();
    SpriteRenderer* dirt = target_im.get();
    if (!dirt && !saidNoDirt_) {
        saidNoDirt_ = true;
        Debug::Log("Pliers_script: " + gameObject()->Path() + " has no dirt picture to fade");
    }
    // Only a fast stroke counts, and each takes 0.02 off the alpha, so a fully opaque picture
    // needs about fifty of them.
    if (dirt && Vector3::Distance(Pos_start, Pos_Next) > Min_stroke) {
        dirt->color = {1.f, 1.f, 1.f, dirt->color.a - kFadeStep};
        StableSound::Open("308_Broom");
        if (dirt->color.a <= 0.f) {
            area.SetActive(false);
            repair.Finish_task(next);
        }
    }
    // The position is renewed after slow checks too, so the distance covers one check's movement
    // and slow dragging never adds up to a stroke.
    Pos_start = Pos_Next;
}

}  // namespace kp
