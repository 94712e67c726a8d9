// shell: a developer's test panel; its operations are bound in test scenes and do nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class TestGame : public Behaviour {
    KP_CLASS(TestGame)
public:
    void LoadFullADS() {}
    void LoadRewardedADS() {}
    void TestLogEvent() {}
};

}  // namespace kp
