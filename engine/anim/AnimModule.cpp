/*
 * Holds weak lists of animated components and shared tweens, and steps them in a fixed order once
 * a frame. Each step runs through the world's Guarded call.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"

namespace kp {
namespace {
// Chosen at compile time: a type without an unscaledTime member runs on game time.
template <class T>
bool UsesRealTime(const T& item) {
    if constexpr (requires { item.unscaledTime; })
        return item.unscaledTime;
    else
        return false;
}
}  // namespace

// The flag lets a component that is enabled again see that it has already joined.
void AnimModule::Add(Animator* a) {
    a->registered_ = true;
    animators_.emplace_back(a);
}

void AnimModule::Add(ParticleSystem* p) {
    p->registered_ = true;
    particles_.emplace_back(p);
}

void AnimModule::Add(SkeletonAnimation* s) {
    s->registered_ = true;
    skeletons_.emplace_back(s);
}

void AnimModule::Add(std::shared_ptr<TweenState> t) { tweens_.push_back(std::move(t)); }

void AnimModule::OnAfterRoutines(World& world) { Step(world.deltaTime(), world.unscaledDeltaTime()); }

template <class T>
void AnimModule::StepAll(std::vector<Ref<T>>& list, float dt, float unscaledDt) {
    bool dead = false;
    // Members that join during the walk start next frame.
    const std::size_t n = list.size();
    // The walk goes by index because a step may add to the list and move its storage, which would
    // break iterators. Empty entries are erased after the walk, so no index shifts during it.
    for (std::size_t i = 0; i < n; ++i) {
        T* item = list[i].get();
        if (!item) {
            dead = true;
            continue;
        }
        if (!item->isActiveAndEnabled()) continue;
        const float step = UsesRealTime(*item) ? unscaledDt : dt;
        item->gameObject()->world().Guarded(item, "animation step", [&] { item->Step(step); });
    }
    if (dead) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

void AnimModule::Step(float dt, float unscaledDt) {
    // Animators go before skeletons, so a skeleton animation started by a state change can advance
    // in the same frame.
    StepAll(animators_, dt, unscaledDt);
    StepAll(particles_, dt, unscaledDt);
    StepAll(skeletons_, dt, unscaledDt);
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // This copy keeps the tween alive and reachable even if its step adds tweens and the
        // vector reallocates.
        std::shared_ptr<TweenState> t = tweens_[i];
        world_.Guarded(nullptr, "tween", [&] { t->Step(dt); });
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->killed || t->completed; });
}

}  // namespace kp
