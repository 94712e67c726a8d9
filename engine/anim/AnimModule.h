// anim: state machines with their shared controllers, particles, skeletons and jump tweens.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace kp {

class Animator;
class ParticleSystem;
class SkeletonAnimation;
struct TweenState;

// Advances every live Animator, ParticleSystem, SkeletonAnimation and tween once a frame, after
// the timed routines, by the frame's game time (so a time scale of 0 pauses them all).
// Components join when they first become active; destroyed ones drop out on the next step.
class AnimModule : public Module {
public:
    explicit AnimModule(World& world) : world_(world) {}

    void Add(Animator* a);
    void Add(ParticleSystem* p);
    void Add(SkeletonAnimation* s);
    void Add(std::shared_ptr<TweenState> t);

    void OnAfterRoutines(World& world) override;
    // Advances everything by `dt` game seconds; what runs on real time by `unscaledDt`.
    void Step(float dt, float unscaledDt);

    std::size_t tweenCount() const { return tweens_.size(); }

private:
    template <class T>
    static void StepAll(std::vector<Ref<T>>& list, float dt, float unscaledDt);

    World& world_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Ref<SkeletonAnimation>> skeletons_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace kp
