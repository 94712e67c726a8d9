/*
 * Builds two overlays under the hub: the grown-ups' settings panel and the break screen. Each has
 * its own canvas and a component on the same holder, which receives the presses of its buttons.
 * The settings buttons carry the chosen value as an argument, so one operation serves a whole row.
 * The small button that opens the settings hangs on the menu root instead, so it shows with the
 * menu while its target stays under the hub.
 */
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "kit/UiPieces.h"
#include "shell/ParentalGate.h"
#include "shell/ParentsArea.h"
#include "shell/scene/MenuParts.h"

namespace kp::shellscene {
namespace {

// The caller adds the component that drives the overlay to the returned holder, next to the
// canvas, so buttons can use that object as their target.
GameObject* Overlay(World& w, const std::string& name, GameObject* hub, int order) {
    GameObject* holder =
        kit::Element(w, name, hub->transform(), {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    holder->AddComponent<Canvas>()->sortingOrder = order;
    return holder;
}

// The text starts empty; the caller keeps the returned object in the component that owns the line.
GameObject* Line(World& w, const std::string& name, Transform* parent, Vector2 at, float size, float width = 640) {
    GameObject* g = kit::TextElement(w, name, parent, "", at, {width, 56}, size);
    g->GetComponent<Text>()->color = Color{0.13f, 0.2f, 0.45f, 1};
    return g;
}

}  // namespace

void BuildParentsArea(World& w, GameObject* hub, Transform* menuRoot) {
    GameObject* holder = Overlay(w, "ParentsArea", hub, kParentsOrder);
    auto* area = holder->AddComponent<ParentsArea>();
    GameObject* panel = kit::ModalCard(w, "panel", holder->transform(), "panel_parents", {900, 600});
    Transform* t = panel->transform();
    kit::TextElement(w, "title", t, "For grown-ups", {0, 230}, {600, 70}, 44)->GetComponent<Text>()->color =
        Color{0.13f, 0.2f, 0.45f, 1};
    area->familyText = Line(w, "family", t, {0, 155}, 30);
    kit::Pressable(w, "Btn_family_off", t, "parents_off", {-90, 90}, {150, 90}, holder, "Family_mode", {Arg{0}});
    kit::Pressable(w, "Btn_family_on", t, "parents_on", {90, 90}, {150, 90}, holder, "Family_mode", {Arg{1}});
    area->timeText = Line(w, "play_time", t, {0, 5}, 30);
    // Minutes of play, with 0 standing for no limit in the button names below.
    const int choices[] = {0, 15, 30, 60};
    for (int k = 0; k < 4; ++k) {
        // Names both the button and its picture: 15 gives "Btn_minutes_15" and "parents_15", while
        // 0 gives "off" and shares the picture of the off switches. A new choice needs a picture
        // named the same way.
        const std::string n = choices[k] ? std::to_string(choices[k]) : std::string("off");
        // Centres fall at -255, -85, 85 and 255, a row even about the middle with gaps of 20
        // between the 150 wide buttons.
        kit::Pressable(w, "Btn_minutes_" + n, t, "parents_" + n, {-255.f + 170.f * static_cast<float>(k), -70},
                       {150, 90}, holder, "Play_minutes", {Arg{choices[k]}});
    }
    area->musicText = Line(w, "music", t, {-170, -190}, 28, 420);
    kit::Pressable(w, "Btn_music_off", t, "parents_off", {110, -190}, {150, 90}, holder, "Music", {Arg{0}});
    kit::Pressable(w, "Btn_music_on", t, "parents_on", {280, -190}, {150, 90}, holder, "Music", {Arg{1}});
    kit::BackKeyPresses(kit::Pressable(w, "Btn_close", t, "button_close", {385, 235}, {110, 110}, holder, "Hide"));
    area->panel = panel;

    // Out of a child's way: small, in the bottom corner, and only a gate behind it.
    kit::Pressable(w, "button_parents", menuRoot, "button_parents", {596, -316}, {72, 72}, holder, "Open_parents");

    // A separate canvas, not a part of the settings panel, so that the break can show while the
    // settings are closed and cover them when they are open.
    GameObject* rest = Overlay(w, "BreakTime", hub, kBreakOrder);
    auto* limit = rest->AddComponent<PlayTimeLimit>();
    GameObject* screen = kit::ModalCard(w, "panel", rest->transform(), "panel_break", {900, 600});
    kit::TextElement(w, "title", screen->transform(), "Time for a break", {0, -200}, {700, 70}, 44)
        ->GetComponent<Text>()
        ->color = Color{0.2f, 0.22f, 0.45f, 1};
    // The back key and the button both ask a grown-up: the break stays until one comes.
    kit::BackKeyPresses(kit::Pressable(w, "Btn_grownup", screen->transform(), "button_parents", {390, 240}, {72, 72},
                                       rest, "Grown_up"));
    limit->breakScreen = screen;
}

}  // namespace kp::shellscene
