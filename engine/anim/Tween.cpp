/*
 * Moves an object along a straight path with parabolic hops added to its height. Jump fills a
 * TweenState and shares it between AnimModule and the returned handle; Step then advances it until
 * the killed or completed flag ends it for good.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {

bool TweenState::Step(float dt) {
    if (killed || completed) return false;
    GameObject* go = target.get();
    if (!go || go->IsDestroyRequested()) {
        killed = true;
        return false;
    }
    elapsedTicks += SecondsToTicks(dt);
    // Read again on every step, which lets Kill(true) finish the tween by setting the duration to
    // 0.
    const Ticks total = SecondsToTicks(duration);
    Transform* t = go->transform();
    // A total of 0 ends here on the first step, so the division below never sees it.
    if (elapsedTicks >= total) {
        t->SetPosition(end);  // exactly, whatever rounding the arcs had
        // Set before the callback runs, so a Kill from inside it returns at once and cannot
        // complete the tween twice.
        completed = true;
        if (onComplete) {
            // Moved to a local so that the callable and its captures are released once it has run,
            // even while handles keep the state alive.
            auto fn = std::move(onComplete);
            onComplete = nullptr;
            fn();
        }
        return false;
    }
    float u = static_cast<float>(static_cast<double>(elapsedTicks) / static_cast<double>(total));
    float hop = Mathf::Repeat(u * static_cast<float>(numJumps), 1.f);
    // Peaks at 1 halfway through a hop and is 0 at its ends. With 2 jumps, u = 0.25 gives hop 0.5
    // and the full jumpPower; u = 0.5 is back on the path.
    float arc = 4.f * hop * (1.f - hop);
    Vector3 p = start + (end - start) * u;
    p.y += jumpPower * arc;
    t->SetPosition(p);
    return true;
}

void TweenHandle::Kill(bool complete) {
    if (!state_ || state_->killed || state_->completed) return;
    if (complete) {
        state_->duration = 0.f;
        // If the target is gone, Step marks the tween killed instead and the callback is not
        // called.
        state_->Step(0.f);
        return;
    }
    state_->killed = true;
}

bool TweenHandle::IsPlaying() const { return state_ && !state_->killed && !state_->completed && state_->target; }

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // Replaces an earlier callback, as a tween holds one.
    if (state_ && !state_->completed) state_->onComplete = std::move(fn);
    return *this;
}

TweenHandle Tween::Jump(GameObject* target, Vector3 endPosition, float jumpPower, int numJumps, float duration) {
    if (!target) {
        Debug::Log("Tween.Jump: the target is missing");
        return {};
    }
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->start = target->transform()->position();
    s->end = endPosition;
    s->jumpPower = std::isfinite(jumpPower) ? jumpPower : 0.f;
    s->numJumps = std::max(1, numJumps);
    s->duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
    target->world().Get<AnimModule>().Add(s);
    return TweenHandle(s);
}

TweenHandle Tween::Jump(Transform* target, Vector3 endPosition, float jumpPower, int numJumps, float duration) {
    return Jump(target ? target->gameObject() : nullptr, endPosition, jumpPower, numJumps, duration);
}

}  // namespace kp
