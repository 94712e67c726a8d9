// fruit: the blade every finger draws across the fruit scene: a short trail that fades behind
// the finger, so the child sees the cut, and the slicing of fruits the finger crossed between
// two frames.
#pragma once
#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class LineRenderer;

class Blade_Trail : public Behaviour {
    KP_CLASS(Blade_Trail)
public:
    Ref<GameObject> fruits;                 // the thrown fruits' parent
    std::vector<Ref<LineRenderer>> trails;  // one per finger that can be down at once
    float keepSeconds = 0.15f;              // how long a point of the trail stays

    // The points each trail shows now, oldest first (empty when its finger is gone).
    const std::vector<Vector3>& PointsOf(int trail) const;

    void Update() override;
    void OnDisable() override;

private:
    struct Stroke {
        int finger = 0;
        bool down = false;                              // the finger is on the screen
        bool seen = false;                              // this frame
        std::deque<std::pair<double, Vector3>> points;  // (game time, world point)
    };
    Stroke* StrokeOf(int finger);
    void CutAcross(Vector2 from, Vector2 to) const;
    void Show();

    std::vector<Stroke> strokes_;  // by trail
};

}  // namespace kp
