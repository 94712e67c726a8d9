/*
 * Assembles UI objects in layers: Element makes a centred rectangle, ImageElement and TextElement
 * give it something to show, and the pressable and panel helpers build on those. Presses are wired
 * to a target object by the name of an operation, so a scene builder needs no knowledge of the
 * target's class. The full-screen panels start inactive, and their game has to show them.
 * RatePanel stacks the most layers: a shade, a card picture and a row of stars.
 */
#include "kit/UiPieces.h"

#include <cstddef>

#include "engine/core/World.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kp::kit {

GameObject* Element(World& w, const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    GameObject* g = w.CreateObject(name, parent);
    g->AddComponent<RectTransform>()->SetCentred(at, size);
    return g;
}

GameObject* ImageElement(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                         Vector2 size) {
    GameObject* g = Element(w, name, parent, at, size);
    g->AddComponent<Image>()->sprite = sprite;
    return g;
}

GameObject* TextElement(World& w, const std::string& name, Transform* parent, const std::string& text, Vector2 at,
                        Vector2 size, float fontSize) {
    GameObject* g = Element(w, name, parent, at, size);
    auto* label = g->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return g;
}

GameObject* Pressable(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                      Vector2 size, GameObject* target, const std::string& operation, std::vector<Arg> args) {
    GameObject* g = ImageElement(w, name, parent, sprite, at, size);
    // The operation is plain text, so a misspelt name still compiles; it must match what the
    // target publishes.
    g->AddComponent<Button>()->onClick.Add(target, operation, std::move(args));
    return g;
}

GameObject* HoldPressable(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                          Vector2 size, GameObject* target, const std::string& downOperation,
                          const std::string& upOperation) {
    GameObject* g = ImageElement(w, name, parent, sprite, at, size);
    g->AddComponent<Button>();  // the press feedback; the trigger does the work
    auto* trigger = g->AddComponent<EventTrigger>();
    trigger->onPointerDown.Add(target, downOperation);
    trigger->onPointerUp.Add(target, upOperation);
    return g;
}

// Gives null both for a null object and for one without a Button.
Button* ButtonOf(GameObject* g) { return g ? g->GetComponent<Button>() : nullptr; }

GameObject* BackKeyPresses(GameObject* button) {
    // A second call on the same button adds no second key, and a null button is simply handed
    // back.
    if (button && !button->GetComponent<BackKey>()) button->AddComponent<BackKey>();
    return button;
}

BackKey* BackKeyCalls(GameObject* screen, GameObject* target, const std::string& operation, std::vector<Arg> args) {
    // Unlike BackKeyPresses, this needs a screen that is not null and adds a new key on each call.
    auto* key = screen->AddComponent<BackKey>();
    key->onBack.Add(target, operation, std::move(args));
    return key;
}

GameObject* Panel(World& w, const std::string& name, Transform* parent) {
    // With no Image of its own, the panel does not block presses on what lies under it; ModalPanel
    // is the one for that.
    GameObject* g = Element(w, name, parent, {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    g->SetActive(false);
    return g;
}

GameObject* ModalPanel(World& w, const std::string& name, Transform* parent, Color shade) {
    GameObject* g = Element(w, name, parent, {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    g->AddComponent<Image>()->color = shade;  // a picture-less image: a box that takes the presses
    g->SetActive(false);
    return g;
}

std::array<GameObject*, 5> StarRow(World& w, Transform* parent, GameObject* target, Vector2 at) {
    constexpr float kStep = 110.f;
    constexpr Vector2 kStar{96, 96};
    std::array<GameObject*, 5> stars{};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // Counting from the middle star keeps the row centred: the offsets are -220, -110, 0, 110
        // and 220. A star is 96 wide, so 14 pixels stay between neighbours.
        const Vector2 place{at.x + (static_cast<float>(i) - 2.f) * kStep, at.y};
        GameObject* slot = Pressable(w, "rate_" + n, parent, "star_off", place, kStar, target, kRateOperations[i]);
        // The lit star covers its unlit slot exactly, so a game shows a rating just by activating
        // stars; index 0 is the first star.
        GameObject* star = ImageElement(w, "star" + n, slot->transform(), "star_on", {0, 0}, kStar);
        star->GetComponent<Image>()->raycastTarget = false;  // a press on the star is a press on its slot
        star->SetActive(false);
        stars[i] = star;
    }
    return stars;
}

GameObject* ModalCard(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 size) {
    // The shade is returned, not the card, so showing or hiding the result acts on both.
    GameObject* shade = ModalPanel(w, name, parent);
    ImageElement(w, "card", shade->transform(), sprite, {0, 0}, size);
    return shade;
}

RatePanelParts RatePanel(World& w, const std::string& name, Transform* parent, GameObject* target) {
    // Modal: a tap beside the card must not reach the buttons under it.
    GameObject* panel = ModalCard(w, name, parent, "panel_rate", {640, 440});
    // The stars are children of the panel, added after the card so that they lie over it. The row
    // is 4 x 110 + 96 = 536 wide and fits the card's 640.
    const std::array<GameObject*, 5> stars = StarRow(w, panel->transform(), target, {0, -40});
    return {panel, stars};
}

}  // namespace kp::kit
