// unicorn: the runner's layer of large scenery pieces: two on screen travel left at the layer's
// own rising speed, and each one that leaves is swapped for a piece drawn at random.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace kp {

class GameObject;

class Jungle_Movement : public Behaviour {
    KP_CLASS(Jungle_Movement)
public:
    static constexpr float kSpeedStep = 0.1f;

    std::vector<Ref<GameObject>> Jungles;  // the pieces; at least three
    Ref<GameObject> Start_Pos, End_Pos;    // where a piece re-enters (right), where it leaves (left)
    Ref<GameObject> Jungle_1, Jungle_2;    // the two on screen
    float Speed = 0.f;                     // units per second; 0 once the run is over
    float Time_up = 1.f;                   // seconds between speed steps

    void Start() override;
    void Update() override;

private:
    Routine Speed_up();
    // `piece` has left: hidden, and a piece that is neither showing nor `piece` takes its place.
    void Replace(Ref<GameObject>& piece);
    bool reportedFew_ = false;
};

}  // namespace kp
