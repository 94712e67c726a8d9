// kit: the UI pieces every scene builder shares: elements, pictures, texts, pressable buttons,
// panels, a modal panel that blocks what lies under it, and the rate-us panel with its stars.
// Sizes and places are in reference pixels (1280 x 720, the centre at 0, 0).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"

namespace kp {
class World;
class BackKey;
class Button;
}  // namespace kp

namespace kp::kit {

// A UI element centred at `at` in its parent.
GameObject* Element(World& w, const std::string& name, Transform* parent, Vector2 at, Vector2 size);
// An element showing the baked picture `sprite` (baked at `size`: it is never scaled when drawn).
GameObject* ImageElement(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                         Vector2 size);
GameObject* TextElement(World& w, const std::string& name, Transform* parent, const std::string& text, Vector2 at,
                        Vector2 size, float fontSize);
// A picture that calls the published `operation` of `target` when clicked; it darkens while
// held (the button's press feedback).
GameObject* Pressable(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                      Vector2 size, GameObject* target, const std::string& operation, std::vector<Arg> args = {});
// A picture that calls `downOperation` of `target` when a pointer goes down on it and
// `upOperation` when that pointer comes up again (wherever it is then), darkening while held:
// a button that acts while it is held.
GameObject* HoldPressable(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                          Vector2 size, GameObject* target, const std::string& downOperation,
                          const std::string& upOperation);
// The button of a pressable element.
Button* ButtonOf(GameObject* g);
// A full-screen element, hidden until its game shows it.
GameObject* Panel(World& w, const std::string& name, Transform* parent);
// A full-screen, hidden panel under a shade that takes every press, so that nothing under it
// reacts while it shows (win panels, dialogs).
GameObject* ModalPanel(World& w, const std::string& name, Transform* parent, Color shade = {0, 0, 0, 0.45f});

// The back key (Escape) presses `button` while it shows, above whatever was shown before it:
// a screen's back arrow, a panel's close. Returns the button.
GameObject* BackKeyPresses(GameObject* button);
// The back key calls the published `operation` of `target` while `screen` shows.
BackKey* BackKeyCalls(GameObject* screen, GameObject* target, const std::string& operation, std::vector<Arg> args = {});
// A modal panel holding the picture `sprite` (a card of `size`, centred); children placed on
// the panel sit relative to the card's centre.
GameObject* ModalCard(World& w, const std::string& name, Transform* parent, const std::string& sprite, Vector2 size);

// The operations a row of rate-us stars calls, one star to five.
inline const std::array<std::string, 5> kRateOperations = {"click_1star", "click_2start", "click_3start", "click_4star",
                                                           "click_5star"};
// Five star slots in a row centred at `at`, each calling kRateOperations[i] on `target`; returns
// the lit stars ("star1" .. "star5"), hidden children of the slots.
std::array<GameObject*, 5> StarRow(World& w, Transform* parent, GameObject* target, Vector2 at);
struct RatePanelParts {
    GameObject* panel;
    std::array<GameObject*, 5> stars;
};
// The hidden, modal rate-us panel: a card with its row of stars.
RatePanelParts RatePanel(World& w, const std::string& name, Transform* parent, GameObject* target);

}  // namespace kp::kit
