// unicorn: one map segment of the runner (its ground, gaps, platforms, pickups and obstacles).
// It travels left with the world; where it leaves, a segment drawn at random takes the far
// place and this one goes.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class Map_Control : public Behaviour {
    KP_CLASS(Map_Control)
public:
    // World units a segment travels per second for each unit of world speed.
    static constexpr float kUnitsPerSpeed = 14.8f;

    float Speed = 0.f;  // the segment's current speed factor

    void Update() override;

private:
    void Replace();
};

}  // namespace kp
