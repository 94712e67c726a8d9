#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Operations.h"

namespace kp {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.f;
};

// A call made when a state's time passes `time` (seconds from the state's start). `time` equal
// to the state's length is "at the end of the animation".
struct AnimationEvent {
    float time = 0.f;
    std::string operation;
    std::optional<Arg> argument;  // int, float or text
};

// What a state's property curves drive on the Animator's own object. Position and rotation
// are offsets added to whatever else moves the object; scale multiplies; alpha is published
// through Animator::alpha() for the object's picture to read.
enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha };

struct CurveKey {
    float time = 0.f;
    float value = 0.f;
};

struct PropertyCurve {
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<CurveKey> keys;  // sorted by time; linear between keys, held outside them
    float Sample(float time) const;
};

struct AnimatorState {
    std::string name;
    float length = 1.f;  // seconds
    bool loop = false;
    float speed = 1.f;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<PropertyCurve> curves;
    // Played from its start on the Animator's skeleton (Animator::skeleton) when the state is
    // entered, looping as the state loops; empty plays nothing there.
    std::string skeletonAnimation;

    AnimatorState& Event(float time, std::string operation);
    AnimatorState& Event(float time, std::string operation, Arg argument);
    // Keys given as {time, value} pairs.
    AnimatorState& Curve(AnimatedProperty property, std::vector<CurveKey> keys);
    AnimatorState& Skeleton(std::string animation);
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

// Trigger: If. Bool: If (true) / IfNot (false). Int and float: Equals, NotEqual, Greater, Less
// against `threshold`.
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalized time reaches it
    // (1 = the end of the state); without one it is taken as soon as the conditions hold.
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& WhenTrigger(std::string trigger);
    AnimatorTransition& WhenBool(std::string name, bool value);
    AnimatorTransition& WhenInt(std::string name, ConditionMode mode, int value);
    AnimatorTransition& WhenFloat(std::string name, ConditionMode mode, float value);
    AnimatorTransition& ExitTime(float normalized = 1.f);
    AnimatorTransition& ToSelf(bool allowed = true);
};

// The content data of a state machine, shared by every Animator that uses it. Built in C++ by
// content:
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState("Idle", 1.f, true);
//   c->AddState("Press", 0.3f).Event(0.3f, "ani_false");
//   c->AddTrigger("On");
//   c->AddTransition("Idle", "Press").WhenTrigger("On");
//   c->AddTransition("Press", "Idle").ExitTime();
// The first state added is the default unless SetDefaultState names another. Transitions name
// states, so they can be added before the states; a name that never appears is logged when
// the transition would be taken.
class AnimatorController {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Adding a state whose name exists replaces that state's data.
    AnimatorState& AddState(std::string name, float length, bool loop = false);
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    void AddTrigger(std::string name);
    void AddBool(std::string name, bool defaultValue = false);
    void AddInt(std::string name, int defaultValue = 0);
    void AddFloat(std::string name, float defaultValue = 0.f);

    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    // Index of the state or parameter, -1 when missing.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // Index of the default state, -1 when the controller has no states.
    int defaultStateIndex() const;

    // Deques keep the references the builder calls return valid while more are added.
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // Checked first, in the order added.
    const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyTransitions_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

private:
    void AddParameter(AnimatorParameter p);

    std::string name_;
    std::deque<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorTransition> anyTransitions_;
    std::deque<AnimatorTransition> transitions_;
    std::string defaultState_;
    std::unordered_map<std::string, int> stateIndex_;
    std::unordered_map<std::string, int> parameterIndex_;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace kp
