// unicorn: the runner's moves of the unicorn's skeletons: running, jumping, flying, falling and
// rearing. The body, the head and the wings are separate displays, so each move is one motion
// of the whole unicorn (a lift and a turn about a pivot) that every part follows from where it
// sits, plus the body's own leg and tail swings and the wings' flaps.
#pragma once
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace kp {

class RunnerMoves {
public:
    // The skeleton animations the runner's states play, by state.
    static constexpr const char* kRun = "run";
    static constexpr const char* kJumpUp = "jump_up";
    static constexpr const char* kJumpDown = "jump_down";
    static constexpr const char* kFlyUp = "fly_up";
    static constexpr const char* kFlyDown = "fly_down";
    static constexpr const char* kFall = "fall";
    static constexpr const char* kRear = "rear";
    static constexpr float kRunLength = 0.5f, kJumpLength = 0.3f, kFlyLength = 0.6f, kFallLength = 1.f,
                           kRearLength = 1.2f;

    // Adds the moves to a body skeleton (UnicornRig::Body), a head (UnicornRig::Head) and the wing
    // skeletons (UnicornRig::Wing, UnicornRig::WingOf).
    static void AddToBody(SkeletonData& body);
    static void AddToHead(SkeletonData& head);
    static void AddToWing(SkeletonData& wing);
};

}  // namespace kp
