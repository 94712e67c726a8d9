// kit: a hand that shows a child what to do (tap, drag, draw a line) once a game has waited a
// while for a first touch, and goes at the next touch.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;
class Transform;
class World;

class IdleHint : public Behaviour {
    KP_CLASS(IdleHint)
public:
    enum class Gesture { Tap, Drag, Line };

    Gesture gesture = Gesture::Tap;
    // The hand picture, a child of this element; shown only while the hint plays.
    Ref<GameObject> hand;
    // Anchored positions in this element: where a tap lands, or where a drag or a line starts
    // and ends (a drag goes there and back).
    Vector2 from, to;
    // While it shows, a tap is shown on this object instead (a start button before the game).
    Ref<GameObject> tapFirst;
    // Else, where the game would have the tap now, if it knows (on a moving balloon).
    std::function<std::optional<Vector2>()> tapAt;
    // The hint keeps quiet while any of these shows (a win panel).
    std::vector<Ref<GameObject>> quietWhile;
    float idleSeconds = 5.f;

    // Seconds per round of the gesture.
    static constexpr float kTapRound = 1.2f, kDragRound = 2.4f, kLineRound = 2.f;
    // How far the finger dips on a tap (reference pixels).
    static constexpr float kTapDip = 26.f;

    void OnEnable() override;
    void Update() override;
    bool showing() const;

private:
    void Show(bool on);
    Vector2 FingerAt(float t) const;

    float idle_ = 0.f, played_ = 0.f;
};

namespace kit {
// A full-screen hint element, last on `parent` so its hand is drawn over the game, with the
// baked hand picture; the hand's fingertip is at the positions the hint is given.
IdleHint* Hint(World& w, const std::string& name, Transform* parent, IdleHint::Gesture gesture, Vector2 from,
               Vector2 to = {});
}  // namespace kit

}  // namespace kp
