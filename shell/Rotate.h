// shell: spins its object about y at 100 degrees per second of game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"

namespace kp {

class Rotate : public Behaviour {
    KP_CLASS(Rotate)
public:
    static constexpr float kDegreesPerSecond = 100.f;

    void Start() override;
    void Update() override;

private:
    Vector3 angle{};  // degrees about x, y, z
};

}  // namespace kp
