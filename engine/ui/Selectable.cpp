/*
 * Turns pointer events into two flags, down and inside, derives one state from them and from
 * interactability, and shows it by tint or scale. The pointer handlers and LateUpdate go through
 * ApplyState, which touches the object only when the state differs from the one last shown.
 * OnDisable takes the feedback back and forgets the shown state, so the next ApplyState paints
 * again.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace kp {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(*gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a press still ends when the element was switched
    // off while held.
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The down flag stays: dragging off shows Normal, and dragging back while still held shows
    // Pressed again.
    pointerInside_ = false;
    ApplyState();
}

// Interactable can change from anywhere; the frame's end shows the result.
void Selectable::LateUpdate() { ApplyState(); }

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    SetScaled(false);
    if (transition == Transition::ColorTint) Tint(Color::White());
    shownValid_ = false;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return pointerDown_ && pointerInside_ ? State::Pressed : State::Normal;
}

void Selectable::ApplyState() {
    const State s = CurrentState();
    if (shownValid_ && s == shown_) return;
    shown_ = s;
    shownValid_ = true;
    switch (transition) {
        case Transition::None: break;
        case Transition::ColorTint:
            Tint(s == State::Pressed ? pressedColor : s == State::Disabled ? disabledColor : normalColor);
            break;
        case Transition::Scale: SetScaled(s == State::Pressed); break;
    }
}

namespace {
// The graphics of `g` and below, leaving out subtrees that belong to another selectable.
void CollectTintable(GameObject& g, const Selectable& owner, std::vector<Graphic*>& out) {
    // The walk starts at the owner's own object, so the owner must pass this test; another
    // selectable ends its branch, own graphics included.
    if (Selectable* s = g.GetComponent<Selectable>(); s && s != &owner) return;
    for (Graphic* gr : g.GetComponents<Graphic>()) out.push_back(gr);
    for (Transform* child : g.transform()->children()) CollectTintable(*child->gameObject(), owner, out);
}
}  // namespace

std::vector<Graphic*> Selectable::TintTargets() const {
    if (Graphic* g = targetGraphic.get()) return {g};
    std::vector<Graphic*> out;
    CollectTintable(*gameObject(), *this, out);
    return out;
}

void Selectable::Tint(Color c) {
    for (Graphic* g : TintTargets()) g->SetTint(c);
}

void Selectable::SetScaled(bool on) {
    Transform* t = transform();
    if (on && !scaled_) {
        // Saved only on the change to pressed, so repeated calls do not shrink it further: x 2 at
        // pressedScale 0.9 shows 1.8 and returns to exactly 2.
        unscaled_ = t->localScale();
        t->SetLocalScale({unscaled_.x * pressedScale, unscaled_.y * pressedScale, unscaled_.z});
        scaled_ = true;
    } else if (!on && scaled_) {
        t->SetLocalScale(unscaled_);
        scaled_ = false;
    }
}

}  // namespace kp
