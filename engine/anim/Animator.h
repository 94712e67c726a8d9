#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kp {

class GameObject;
class SkeletonAnimation;

// One call of the game on an Animator, for the scenario runner's trace. `op` is "play" (name =
// the state), "trigger" (value 1), "bool" (value 0 or 1) or "int".
struct AnimatorEvent {
    GameObject* object = nullptr;
    std::string op;
    std::string name;
    int value = 0;
};

struct AnimatorStateInfo {
    std::string name;            // empty when no state is playing
    float normalizedTime = 0.f;  // 0 at the start, 1 at the end; keeps growing while a loop repeats
    float length = 0.f;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// Runs one AnimatorController on its object: the current state's time advances with game time
// (times `speed`), its events call operations by name on the object, transitions follow the
// parameters. Disabled or inactive, it is frozen; enabled again, it starts over from the
// default state with default parameters (unless keepStateOnDisable), so enabling an Animator
// replays its first animation.
class Animator : public Behaviour {
    KP_CLASS(Animator)
public:
    using Observer = std::function<void(const AnimatorEvent&)>;
    // One observer for every Animator; empty to remove it.
    static void SetObserver(Observer observer);

    AnimatorControllerPtr controller;
    // The skeleton whose animations the states name (AnimatorState::skeletonAnimation): a
    // state machine over a skeletal display.
    Ref<SkeletonAnimation> skeleton;
    float speed = 1.f;  // below 0 reads as 0
    bool keepStateOnDisable = false;
    bool unscaledTime = false;  // runs on real time, also while the game is paused

    // Restarts `state` from its start (also when it is the current state).
    void Play(const std::string& state);
    // Starts `state` at a normalized time (0..1 of its length).
    void PlayAt(const std::string& state, float normalizedTime);
    // A set trigger stays set until a transition uses it or ResetTrigger (or SetBool false)
    // clears it; SetBool and SetTrigger accept each other's parameters.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;

    AnimatorStateInfo GetCurrentStateInfo() const;
    const std::string& currentStateName() const;
    float normalizedTime() const;
    // The alpha the current state's curves ask for (1 without an alpha curve); it also fades
    // the object's SpriteRenderer, or else its CanvasGroup (a UI subtree).
    float alpha() const { return alpha_; }

    // Advances by `dt` game seconds: transitions first, then time, events and curves. Called by
    // AnimModule; tests may call it directly.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0.f;
    };
    friend class AnimModule;

    bool EnsureBound();
    void ResetToDefault();
    void CatchUp();
    void Enter(int state, float normalizedTime);
    bool TryTransitions();
    bool TransitionReady(const AnimatorTransition& t) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void Advance(float dt);
    // Fires the events of the current state with time in (from, to], or [from, to] at the start
    // of a pass. False when an event changed the state or turned the Animator off.
    bool FireEvents(float from, float to, bool passStart);
    void CallEvent(const AnimationEvent& e);
    void ApplyCurves();
    void ApplyAlpha(bool drive);
    Value* Param(const std::string& name, AnimatorParameterType type, const char* what);
    const Value* Param(const std::string& name, AnimatorParameterType type) const;
    void Notify(const char* op, const std::string& name, int value) const;
    const AnimatorState* current() const;

    AnimatorControllerPtr bound_;  // held, so a replaced controller cannot come back at the same address
    std::vector<Value> values_;
    int state_ = -1;
    float stateTime_ = 0.f;  // seconds into the current pass
    int passes_ = 0;         // completed passes of a looping state
    bool passFresh_ = true;  // nothing of this pass has been played yet
    unsigned entrySerial_ = 0;
    bool playedWhileOff_ = false;
    bool registered_ = false;
    bool warnedNoController_ = false;
    std::set<std::string> warned_;
    // What the curves added last time, taken back before the next values go on.
    Vector3 appliedOffset_{};
    float appliedRotation_ = 0.f;
    Vector2 appliedScale_{1, 1};
    float alpha_ = 1.f;
    float alphaBase_ = 1.f;
    bool alphaDriven_ = false;
};

}  // namespace kp
