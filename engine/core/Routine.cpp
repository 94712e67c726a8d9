/*
 * Builds the wait descriptions that co_await stores in a routine's promise. Times become absolute
 * tick deadlines when the wait is created, not when it is first checked; without a world they
 * count from 0.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace kp {

detail::WaitAwaiter Wait(float seconds) {
    World* w = World::Current();
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::GameTime;
    rw.untilTicks = (w ? w->gameTicks() : 0) + SecondsToTicks(seconds);
    return {std::move(rw)};
}

detail::WaitAwaiter WaitRealtime(float seconds) {
    World* w = World::Current();
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::RealTime;
    rw.untilTicks = (w ? w->realTicks() : 0) + SecondsToTicks(seconds);
    return {std::move(rw)};
}

detail::WaitAwaiter NextFrame() {
    World* w = World::Current();
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::NextFrame;
    // Asked for outside a frame (before the first one, from a test), "next" is the coming frame.
    rw.afterFrame = w ? w->frameCount() - (w->inFrame() ? 0 : 1) : 0;
    // With a frameCount of 5, afterFrame is 5 inside a frame and 4 outside one.
    return {std::move(rw)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::Until;
    // The condition outlives this call, so whatever it captures must last until the wait ends.
    rw.until = std::move(condition);
    return {std::move(rw)};
}

}  // namespace kp
