// ui: a UI element a pointer can press, with press feedback.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace kp {

class Graphic;

// Pressed while a pointer that went down on it is held over it. Feedback: ColorTint tints
// targetGraphic (or, when that is empty, every graphic on the object and below it, so a
// picture held by a child still shows the press, but not those of a selectable nested
// inside); Scale scales the object (children follow).
// Not interactable (its own flag or a canvas group above): no feedback, no press, tinted with
// disabledColor; it still takes pointers, so what lies below does not get them.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.9f;

    // interactable and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pointerDown_ && pointerInside_ && IsInteractable(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    // Shows the current state (normal, pressed or disabled).
    void ApplyState();

private:
    enum class State { Normal, Pressed, Disabled };
    State CurrentState() const;
    void Tint(Color c);
    void SetScaled(bool on);
    std::vector<Graphic*> TintTargets() const;

    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool scaled_ = false;
    Vector3 unscaled_{1, 1, 1};
    State shown_ = State::Normal;
    bool shownValid_ = false;
};

}  // namespace kp
