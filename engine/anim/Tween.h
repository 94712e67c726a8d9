#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kp {

class GameObject;
class Transform;

// The running state of one tween; owned jointly by AnimModule and the handles.
struct TweenState {
    Ref<GameObject> target;
    Vector3 start{};
    Vector3 end{};
    float jumpPower = 0.f;
    int numJumps = 1;
    float duration = 0.f;
    // Counted in whole microseconds: summed float frame times land short of the duration.
    std::int64_t elapsedTicks = 0;
    bool killed = false;
    bool completed = false;
    std::function<void()> onComplete;

    // Advances by `dt` game seconds; false once the tween is over (done, killed or target gone).
    bool Step(float dt);
};

// A handle on a running tween. Copies refer to the same tween; an empty handle is inert.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    // Stops the tween where it is; with complete, it jumps to the end and calls OnComplete.
    void Kill(bool complete = false);
    // True until the tween finishes, is killed or its object is destroyed.
    bool IsPlaying() const;
    // Called once when the tween reaches its end (not when killed without completing).
    TweenHandle& OnComplete(std::function<void()> fn);

private:
    std::shared_ptr<TweenState> state_;
};

class Tween {
public:
    // Moves the object's world position to `endPosition` in `duration` game seconds, hopping
    // `numJumps` times (at least 1) with arcs `jumpPower` units above the straight path. It lands
    // exactly on `endPosition` at `duration`, pauses while the time scale is 0 and dies with
    // the object.
    static TweenHandle Jump(GameObject* target, Vector3 endPosition, float jumpPower, int numJumps, float duration);
    static TweenHandle Jump(Transform* target, Vector3 endPosition, float jumpPower, int numJumps, float duration);
};

}  // namespace kp
