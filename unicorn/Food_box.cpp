/*
 * Turns a press, from either input handler, into one spawned piece of food held by Unicorn_head.
 * Take_food picks a template, places it at the pointer and records it in the head's Food, Had_Food
 * and Current_food.
 */
#include "unicorn/Food_box.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "unicorn/Unicorn_head.h"

namespace kp {

const ClassInfo& Food_box::StaticClass() {
    static const ClassInfo info("Food_box", {KP_OP(Food_box, Take_food)});
    return info;
}

void Food_box::OnMouseDown() { Take_food(); }
void Food_box::OnPointerDown(PointerEventData&) { Take_food(); }

void Food_box::Take_food() {
    Unicorn_head* head = Unicorn_head::Instance.get().get();
    if (!head) {
        Debug::Log("Food_box: no live Unicorn_head to feed");
        return;
    }
    if (head->Had_Food) return;  // one piece at a time
    TemplateRef food;
    if (My_food == Food_Type::Apple) {
        // An empty list is not indexed: food stays empty and the check below reports it.
        if (!Apple.empty()) food = Apple[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Apple.size())))];
    } else {
        food = Water;
    }
    if (!food) {
        Debug::Log("Food_box on " + gameObject()->Path() + " has no food picture");
        return;
    }
    // Beside the head, in the world the mouth is in, and hidden with the stable.
    head->Food = Instantiate(food, Unicorn_head::PointerWorld(), Quaternion::Identity(), head->transform()->parent());
    // Set only after a piece was spawned, so a press that found no picture does not block the next
    // one.
    head->Had_Food = true;
    head->Current_food = My_food;
}

}  // namespace kp
