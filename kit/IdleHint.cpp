/*
 * Counts the seconds without input and, once they reach the limit, moves a hand picture through a
 * repeating gesture until the next touch. Update drives it: input or a visible object from the
 * quiet list resets the count and hides the hand, otherwise FingerAt turns the time played into a
 * position. The builder at the end makes the element with its hidden hand and links the two.
 */
#include "kit/IdleHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/UiPieces.h"

namespace kp {
namespace {

constexpr Vector2 kHandSize{120, 120};

// Held presses count as well as new ones, so a finger resting on the screen keeps the idle count
// at zero.
bool AnyTouch() {
    return Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::touchCount() > 0 || Input::anyKeyDown();
}

float Smooth(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}

}  // namespace

const ClassInfo& IdleHint::StaticClass() {
    static const ClassInfo info("IdleHint");
    return info;
}

void IdleHint::OnEnable() {
    idle_ = 0.f;
    Show(false);
}

bool IdleHint::showing() const { return hand && hand->activeSelf(); }

void IdleHint::Show(bool on) {
    // The time played goes back to zero on hiding, so the next showing starts the gesture from its
    // beginning.
    if (hand && hand->activeSelf() != on) hand->SetActive(on);
    if (!on) played_ = 0.f;
}

Vector2 IdleHint::FingerAt(float t) const {
    switch (gesture) {
        case Gesture::Tap: {
            // An active tapFirst wins, then the answer of tapAt, then from, which also serves when
            // tapAt gives nothing.
            Vector2 at = from;
            if (tapFirst && tapFirst->activeInHierarchy())
                if (auto* rect = tapFirst->GetComponent<RectTransform>()) {
                    // The target's centre, in this element's frame (both under one canvas).
                    const Vector3 world = rect->transform()->position();
                    const Vector3 local = transform()->InverseTransformPoint(world);
                    at = {local.x, local.y};
                }
            if (!(tapFirst && tapFirst->activeInHierarchy()) && tapAt)
                if (const std::optional<Vector2> there = tapAt()) at = *there;
            // Down, a short hold, up, a rest.
            const float u = std::fmod(t, kTapRound) / kTapRound;
            // Down until 25% of the round, held until 45%, up until 70%, then still. At u = 0.575,
            // halfway up, dip is 0.5 and the finger is 13 pixels low.
            const float dip = u < 0.25f ? Smooth(u / 0.25f) : u < 0.45f ? 1.f : 1.f - Smooth((u - 0.45f) / 0.25f);
            return at - Vector2{0, kTapDip * dip};
        }
        case Gesture::Drag: {
            // The cosine repeats by itself, so no fmod is needed: u is 0 at 0 s, 1 at 1.2 s and 0
            // again at 2.4 s.
            const float u = 0.5f - 0.5f * std::cos(6.2831853f * t / kDragRound);
            return from + (to - from) * u;
        }
        case Gesture::Line: {
            // Along the line, a rest at its end, then again from the start.
            const float u = std::fmod(t, kLineRound) / kLineRound;
            // The end is reached at 70% of the round (1.4 s); Smooth clamps the rest to 1, which
            // gives the 0.6 s pause.
            return from + (to - from) * Smooth(u / 0.7f);
        }
    }
    return from;
}

void IdleHint::Update() {
    const bool quiet = std::any_of(quietWhile.begin(), quietWhile.end(),
                                   [](const Ref<GameObject>& g) { return g && g->activeInHierarchy(); });
    if (AnyTouch() || quiet) {
        idle_ = 0.f;
        Show(false);
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    idle_ += dt;
    if (idle_ < idleSeconds) return;
    Show(true);
    played_ += dt;
    if (auto* rect = hand ? hand->GetComponent<RectTransform>() : nullptr) rect->SetAnchoredPosition(FingerAt(played_));
}

namespace kit {

IdleHint* Hint(World& w, const std::string& name, Transform* parent, IdleHint::Gesture gesture, Vector2 from,
               Vector2 to) {
    GameObject* area = Element(w, name, parent, {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    auto* hint = area->AddComponent<IdleHint>();
    hint->gesture = gesture;
    hint->from = from;
    hint->to = to;
    GameObject* hand = w.CreateObject("hand", area->transform());
    // Pivot at the fingertip (the top middle of the pointing hand).
    hand->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.f}, from, kHandSize);
    auto* image = hand->AddComponent<Image>();
    image->sprite = "hint_hand";
    // Otherwise the hand would take the very press it is asking for.
    image->raycastTarget = false;
    hand->SetActive(false);
    hint->hand = hand;
    return hint;
}

}  // namespace kit
}  // namespace kp
