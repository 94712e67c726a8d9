// unicorn: a food box of the feeding view: pressed, it hands the child a piece of its food to
// drag to the unicorn's mouth.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/core/Template.h"
#include "engine/ui/EventInterfaces.h"

namespace kp {

class Food_box : public Behaviour, public IPointerDownHandler {
    KP_CLASS(Food_box)
public:
    enum class Food_Type { Water = 0, Apple = 1 };

    Food_Type My_food = Food_Type::Apple;
    TemplateRef Water;               // a drop of water
    std::vector<TemplateRef> Apple;  // the apple pictures, one drawn at random

    // Spawns a piece at the pointer unless one is already being dragged.
    void Take_food();

    // Pressed as a world collider or as a picture of the interface.
    void OnMouseDown() override;
    void OnPointerDown(PointerEventData& eventData) override;
};

}  // namespace kp
