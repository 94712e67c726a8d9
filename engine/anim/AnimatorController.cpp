/*
 * Builds and looks up the data of an animation state machine: states with timed events and
 * property curves, parameters with defaults, and transitions with conditions. The chaining
 * builders return the object they changed, so a state or transition can be filled in one
 * expression. Names lead to states and parameters through index maps, which stay right because
 * elements are appended or replaced in place and not removed. Transitions hold state names as
 * plain text, unchecked here.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace kp {

// Linear interpolation between the two keys around the time. With keys {0, 0} and {2, 10}, time
// 0.5 is a quarter of the span and gives 2.5.
float PropertyCurve::Sample(float time) const {
    // Without keys the curve gives the value that changes nothing: 1 where it multiplies, 0 where
    // it is an offset.
    if (keys.empty())
        return property == AnimatedProperty::ScaleX || property == AnimatedProperty::ScaleY ||
                       property == AnimatedProperty::Alpha
                   ? 1.f
                   : 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than the time. For a time between the outer keys, the two
    // returns above ensure that next is neither the first key nor the end, so next - 1 exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    if (span <= 0.f) return next->value;
    return prev->value + (next->value - prev->value) * ((time - prev->time) / span);
}

namespace {
// The stable sort keeps events with equal times in the order they were added.
void SortEvents(std::vector<AnimationEvent>& events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}
}  // namespace

AnimatorState& AnimatorState::Event(float time, std::string operation) {
    events.push_back({time, std::move(operation), std::nullopt});
    SortEvents(events);
    return *this;
}

AnimatorState& AnimatorState::Event(float time, std::string operation, Arg argument) {
    events.push_back({time, std::move(operation), std::move(argument)});
    SortEvents(events);
    return *this;
}

AnimatorState& AnimatorState::Skeleton(std::string animation) {
    skeletonAnimation = std::move(animation);
    return *this;
}

// Sample searches by bisection, so the keys must be sorted. Keys sharing a time keep their given
// order and make a jump: {0, 0}, {1, 0}, {1, 5}, {2, 5} gives 0 just before 1 and 5 at 1.
AnimatorState& AnimatorState::Curve(AnimatedProperty property, std::vector<CurveKey> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    curves.push_back({property, std::move(keys)});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string trigger) {
    conditions.push_back({std::move(trigger), ConditionMode::If, 0.f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string name, bool value) {
    conditions.push_back({std::move(name), value ? ConditionMode::If : ConditionMode::IfNot, 0.f});
    return *this;
}

// Ints share the float threshold, so values beyond 16777216 in size may be rounded.
AnimatorTransition& AnimatorTransition::WhenInt(std::string name, ConditionMode mode, int value) {
    conditions.push_back({std::move(name), mode, static_cast<float>(value)});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloat(std::string name, ConditionMode mode, float value) {
    conditions.push_back({std::move(name), mode, value});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
    exitTime = normalized;
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    // The state is still added; only a negative, infinite or NaN length is replaced.
    if (!std::isfinite(length) || length < 0.f) {
        Debug::Log("AnimatorController " + name_ + ": state " + name + " has a bad length; using 0");
        length = 0.f;
    }
    // Overwriting in place keeps the index and earlier references to the state valid, while its
    // old events, curves and speed are dropped.
    if (int i = FindState(name); i >= 0) {
        AnimatorState& s = states_[static_cast<std::size_t>(i)];
        s = AnimatorState{};
        s.name = std::move(name);
        s.length = length;
        s.loop = loop;
        return s;
    }
    // The current size is the index the new state is about to get. The name is copied here, before
    // it is moved away below.
    stateIndex_[name] = static_cast<int>(states_.size());
    AnimatorState& s = states_.emplace_back();
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    return s;
}

// Adding a name again replaces the whole parameter, its type included, and keeps its index.
void AnimatorController::AddParameter(AnimatorParameter p) {
    if (int i = FindParameter(p.name); i >= 0) {
        parameters_[static_cast<std::size_t>(i)] = std::move(p);
        return;
    }
    parameterIndex_[p.name] = static_cast<int>(parameters_.size());
    parameters_.push_back(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

// The from name stays empty, which marks any state.
AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    AnimatorTransition& t = anyTransitions_.emplace_back();
    t.to = std::move(to);
    return t;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex_.find(std::string(name));
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(std::string(name));
    return it == parameterIndex_.end() ? -1 : it->second;
}

// An unknown default name falls back to the first state, so the result is a usable index whenever
// there is a state.
int AnimatorController::defaultStateIndex() const {
    if (states_.empty()) return -1;
    if (defaultState_.empty()) return 0;
    int i = FindState(defaultState_);
    return i >= 0 ? i : 0;
}

}  // namespace kp
