/*
 * Builds the gate's card: a question line, nine digit keys and a cancel button, on a canvas above
 * the other overlays. Every key calls Press_digit on the holder with its own number, and cancel or
 * the back key calls Cancel there. The question starts empty; the gate component gets it and the
 * panel at the end.
 */
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "kit/UiPieces.h"
#include "shell/ParentalGate.h"
#include "shell/scene/MenuParts.h"

namespace kp::shellscene {

void BuildParentalGate(World& w, GameObject* hub) {
    GameObject* holder =
        kit::Element(w, "ParentalGate", hub->transform(), {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    holder->AddComponent<Canvas>()->sortingOrder = kParentalGateOrder;
    auto* gate = holder->AddComponent<ParentalGate>();

    GameObject* panel = kit::ModalCard(w, "panel", holder->transform(), "panel_gate", {760, 540});
    GameObject* question = kit::TextElement(w, "question", panel->transform(), "", {-55, 205}, {560, 70}, 32);
    question->GetComponent<Text>()->color = Color{0.13f, 0.2f, 0.45f, 1};
    // Big keys in a phone's order, the same place every time: only the words change.
    for (int digit = 1; digit <= 9; ++digit) {
        // Column -1, 0 or 1 and row 0 to 2, both counted from digit - 1. Digit 6 gives column 1
        // and row 1, so it sits at (140, -60).
        const float x = static_cast<float>((digit - 1) % 3 - 1) * 140.f;
        const float y = 60.f - static_cast<float>((digit - 1) / 3) * 120.f;
        const std::string name = "Btn_" + std::to_string(digit);
        kit::Pressable(w, name, panel->transform(), "gate_key_" + std::to_string(digit), {x, y}, {110, 110}, holder,
                       "Press_digit", {Arg{digit}});
    }
    kit::BackKeyPresses(
        kit::Pressable(w, "Btn_cancel", panel->transform(), "button_close", {305, 205}, {110, 110}, holder, "Cancel"));
    gate->panel = panel;
    gate->question = question;
}

}  // namespace kp::shellscene
