/*
 * Plays a controller's states on one object. Setters change parameter values; each Step then binds
 * the controller if needed, takes at most one transition, advances the state's time while firing
 * its events, and writes the curves to the transform and alpha. Events run game code in the middle
 * of a step, so they may change the state, swap the controller or disable the object; entrySerial_
 * and the held bound_ pointer let the step notice this and stop. Values are matched to the
 * controller's parameters by index, so both lists must keep the same order.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimModule.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace kp {
namespace {
Animator::Observer& TheObserver() {
    static Animator::Observer observer;
    return observer;
}

// Looping states that are far shorter than a frame stop replaying their events after this
// many passes in one step.
constexpr int kMaxPassesPerStep = 1000;

// ApplyCurves later divides by the scale it applied, so a zero would make the object's own scale
// unrecoverable. 0 becomes 0.0001 and -0.00005 becomes -0.0001, which keeps the sign of a flip.
float NonZero(float v) {
    if (std::fabs(v) >= 1e-4f) return v;
    return v < 0.f ? -1e-4f : 1e-4f;
}

// Triggers are booleans that transitions clear: the dialogs fire "On" as a trigger and later
// set it false to take it back, so the two kinds accept each other's calls.
bool Compatible(AnimatorParameterType have, AnimatorParameterType asked) {
    auto flag = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    };
    return have == asked || (flag(have) && flag(asked));
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
    }
    return "?";
}
}  // namespace

const ClassInfo& Animator::StaticClass() {
    static const ClassInfo info("Animator", {
                                                KP_OP(Animator, Play),
                                                KP_OP(Animator, SetTrigger),
                                                KP_OP(Animator, ResetTrigger),
                                                KP_OP(Animator, SetBool),
                                                KP_OP(Animator, SetInteger),
                                                KP_OP(Animator, SetFloat),
                                            });
    return info;
}

void Animator::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

// The callers report before they look up the name, so the observer also sees calls that then fail.
void Animator::Notify(const char* op, const std::string& name, int value) const {
    if (TheObserver()) TheObserver()({gameObject(), op, name, value});
}

// Null while nothing is bound or no state has been entered. The pointer leads into the
// controller's state list, so it must not be kept across changes to that list.
const AnimatorState* Animator::current() const {
    if (!bound_ || state_ < 0 || state_ >= static_cast<int>(bound_->states().size())) return nullptr;
    return &bound_->states()[static_cast<std::size_t>(state_)];
}

// Assigning `controller` takes effect here, at the next use: a different pointer resets
// everything, the same one just picks up additions. False means that no controller is assigned.
bool Animator::EnsureBound() {
    if (controller != bound_) {
        ResetToDefault();
    } else if (bound_) {
        CatchUp();
    }
    return bound_ != nullptr;
}

// Content may still add parameters or states to a controller an Animator already uses.
void Animator::CatchUp() {
    const std::vector<AnimatorParameter>& params = bound_->parameters();
    // Starts at the first parameter without a value, so values already set are kept: with 2 values
    // and 5 parameters, indexes 2 to 4 are added. A trigger starts unset whatever its default
    // says.
    for (std::size_t i = values_.size(); i < params.size(); ++i)
        values_.push_back({params[i].type == AnimatorParameterType::Bool && params[i].defaultBool, params[i].defaultInt,
                           params[i].defaultFloat});
    if (state_ < 0 && bound_->defaultStateIndex() >= 0) Enter(bound_->defaultStateIndex(), 0.f);
}

void Animator::ResetToDefault() {
    bound_ = controller;
    values_.clear();
    state_ = -1;
    stateTime_ = 0.f;
    passes_ = 0;
    passFresh_ = true;
    // A reset counts as an entry too, so an event loop that is running stops even if no default
    // state follows.
    ++entrySerial_;
    if (bound_) CatchUp();
}

void Animator::Enter(int state, float normalized) {
    state_ = state;
    const AnimatorState* s = current();
    // Out of range input is clamped and NaN or infinity starts at 0. For a state of 2 seconds,
    // 0.25 gives 0.5 seconds.
    float n = std::isfinite(normalized) ? Mathf::Clamp01(normalized) : 0.f;
    stateTime_ = s ? n * s->length : 0.f;
    passes_ = 0;
    // Marks the entry point as unplayed, so an event lying exactly at the start time still fires.
    passFresh_ = true;
    ++entrySerial_;
    if (s && !s->skeletonAnimation.empty())
        if (SkeletonAnimation* ske = skeleton.get()) ske->SetAnimation(0, s->skeletonAnimation, s->loop);
}

void Animator::OnEnable() {
    if (!registered_) gameObject()->world().Get<AnimModule>().Add(this);
    bool fresh = controller != bound_;
    // A state chosen by Play while the Animator was off survives this one enabling. The flag is
    // then cleared, so the next enabling resets as usual.
    if (!playedWhileOff_ && (fresh || !keepStateOnDisable)) ResetToDefault();
    playedWhileOff_ = false;
}

void Animator::OnDisable() {}

void Animator::Play(const std::string& state) { PlayAt(state, 0.f); }

void Animator::PlayAt(const std::string& state, float normalizedTime) {
    Notify("play", state, 0);
    if (!EnsureBound()) {
        if (!warnedNoController_) Debug::Log("Animator on " + gameObject()->Path() + " has no controller");
        warnedNoController_ = true;
        return;
    }
    int i = bound_->FindState(state);
    if (i < 0) {
        Debug::Log("Animator on " + gameObject()->Path() + ": state " + state + " could not be found");
        return;
    }
    Enter(i, normalizedTime);
    if (!isActiveAndEnabled()) playedWhileOff_ = true;
}

// Finds a value to write, binding first. The returned pointer leads into values_ and is good until
// that list grows or is cleared, so callers use it at once.
Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType type, const char* what) {
    if (!EnsureBound()) {
        if (!warnedNoController_) Debug::Log("Animator on " + gameObject()->Path() + " has no controller");
        warnedNoController_ = true;
        return nullptr;
    }
    int i = bound_->FindParameter(name);
    const char* problem = nullptr;
    if (i < 0 || static_cast<std::size_t>(i) >= values_.size())
        problem = "does not exist";
    else if (!Compatible(bound_->parameters()[static_cast<std::size_t>(i)].type, type))
        problem = "is not a";
    if (!problem) return &values_[static_cast<std::size_t>(i)];
    // One warning per parameter name, whichever setter or problem comes first; later ones for that
    // name stay silent.
    if (warned_.insert(std::string("param:") + name).second)
        Debug::Log("Animator on " + gameObject()->Path() + ": " + what + " parameter " + name + " " + problem +
                   (i >= 0 ? std::string(" ") + TypeName(type) : std::string()));
    return nullptr;
}

// The reading side cannot bind, so after `controller` is replaced the getters return false or 0
// until a setter, a Play or a step has bound the new one.
const Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType type) const {
    if (!bound_ || bound_ != controller) return nullptr;
    int i = bound_->FindParameter(name);
    if (i < 0 || static_cast<std::size_t>(i) >= values_.size()) return nullptr;
    if (!Compatible(bound_->parameters()[static_cast<std::size_t>(i)].type, type)) return nullptr;
    return &values_[static_cast<std::size_t>(i)];
}

void Animator::SetTrigger(const std::string& name) {
    Notify("trigger", name, 1);
    if (Value* v = Param(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Trigger);
    return v && v->b;
}

void Animator::SetBool(const std::string& name, bool value) {
    Notify("bool", name, value ? 1 : 0);
    if (Value* v = Param(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}

bool Animator::GetBool(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetInteger(const std::string& name, int value) {
    Notify("int", name, value);
    if (Value* v = Param(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Param(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Float);
    return v ? v->f : 0.f;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = current();
    if (!s) return 0.f;
    // A state without length has no fraction to compute: it reads 0 until its events have been
    // played and 1 afterwards.
    if (s->length <= 0.f) return passFresh_ ? 0.f : 1.f;
    // Counts finished passes: with a length of 2, 3 passes and 0.5 seconds into the next, the
    // result is 3.25.
    return (static_cast<float>(passes_) * s->length + stateTime_) / s->length;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorState* s = current();
    return s ? s->name : none;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    const AnimatorState* s = current();
    if (!s) return {};
    return {s->name, normalizedTime(), s->length, s->loop};
}

void Animator::Step(float dt) {
    if (!EnsureBound() || !current()) return;
    float rate = std::max(0.f, speed) * std::max(0.f, current()->speed);
    float scaled = dt * rate;
    // With no time to play, transitions are skipped as well, so a state whose speed is 0 is not
    // left through a condition; Play still works.
    if (!std::isfinite(scaled) || scaled <= 0.f) return;
    // The rate was read before this call, so a state entered here advances this step at the rate
    // of the state it replaced.
    TryTransitions();
    Advance(scaled);
    // An event may have assigned another controller; the curves then wait until the next step has
    // bound it.
    if (bound_ == controller) ApplyCurves();
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    int i = bound_->FindParameter(c.parameter);
    // A condition on an unknown parameter fails, which blocks its transition.
    if (i < 0 || static_cast<std::size_t>(i) >= values_.size()) return false;
    const Value& v = values_[static_cast<std::size_t>(i)];
    switch (bound_->parameters()[static_cast<std::size_t>(i)].type) {
        case AnimatorParameterType::Trigger:
        case AnimatorParameterType::Bool:
            if (c.mode == ConditionMode::If) return v.b;
            if (c.mode == ConditionMode::IfNot) return !v.b;
            return false;
        case AnimatorParameterType::Int: {
            // The threshold is stored as a float and rounded to the nearest integer before
            // comparing, so 2.5 is tested as 3.
            int t = static_cast<int>(std::lround(c.threshold));
            switch (c.mode) {
                case ConditionMode::Equals: return v.i == t;
                case ConditionMode::NotEqual: return v.i != t;
                case ConditionMode::Greater: return v.i > t;
                case ConditionMode::Less: return v.i < t;
                default: return false;
            }
        }
        case AnimatorParameterType::Float:
            switch (c.mode) {
                case ConditionMode::Equals: return v.f == c.threshold;
                case ConditionMode::NotEqual: return v.f != c.threshold;
                case ConditionMode::Greater: return v.f > c.threshold;
                case ConditionMode::Less: return v.f < c.threshold;
                default: return false;
            }
    }
    return false;
}

bool Animator::TransitionReady(const AnimatorTransition& t) const {
    // The exit time is compared with all passes together: 1.5 on a loop is reached halfway through
    // the second pass. Without an exit time or conditions a transition is ready at once.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    return true;
}

// A Bool used in the same conditions keeps its value; just parameters declared as Trigger are
// cleared.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        int i = bound_->FindParameter(c.parameter);
        if (i >= 0 && static_cast<std::size_t>(i) < values_.size() &&
            bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(i)].b = false;
    }
}

bool Animator::TryTransitions() {
    auto take = [&](const AnimatorTransition& t) {
        // The target is resolved before triggers are consumed, so a transition to a missing state
        // uses none up and the search goes on to the next candidate.
        int target = bound_->FindState(t.to);
        if (target < 0) {
            if (warned_.insert("to:" + t.to).second)
                Debug::Log("Animator on " + gameObject()->Path() + ": transition to missing state " + t.to);
            return false;
        }
        ConsumeTriggers(t);
        Enter(target, 0.f);
        return true;
    };
    // Any-state transitions come before those of the current state, and within each list the first
    // ready one wins.
    for (const AnimatorTransition& t : bound_->anyStateTransitions()) {
        if (!t.canTransitionToSelf && bound_->FindState(t.to) == state_) continue;
        if (TransitionReady(t) && take(t)) return true;
    }
    const std::string& from = currentStateName();
    for (const AnimatorTransition& t : bound_->transitions())
        if (t.from == from && TransitionReady(t) && take(t)) return true;
    return false;
}

void Animator::Advance(float dt) {
    const AnimatorState& s = *current();
    if (s.length <= 0.f) {
        // A state without length plays its events once per entry; later steps stop here.
        if (!passFresh_) return;
        passFresh_ = false;
        FireEvents(0.f, 0.f, true);
        return;
    }
    // Example for a loop of length 1 at 0.75 with dt 1.5: target is 2.25. The first round fires
    // events after 0.75 up to 1, the second those from 0 to 1, the third those from 0 to 0.25, and
    // passes_ grows by 2.
    float target = stateTime_ + dt;
    for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
        float from = stateTime_;
        bool fresh = passFresh_;
        if (!s.loop || target < s.length) {
            float to = std::min(target, s.length);
            // A finished state that does not loop stops here. A fresh pass goes on even with no
            // time left, so that landing exactly on the loop point still fires events at 0.
            if (!fresh && to <= from) return;
            stateTime_ = to;
            passFresh_ = false;
            FireEvents(from, to, fresh);
            return;
        }
        // Time is set before the events fire, so a handler that asks for normalizedTime sees the
        // end of the pass.
        stateTime_ = s.length;
        passFresh_ = false;
        // On false an event may already have entered another state, and rewinding below would
        // overwrite that state's time.
        if (!FireEvents(from, s.length, fresh)) return;
        target -= s.length;
        stateTime_ = 0.f;
        ++passes_;
        passFresh_ = true;
    }
    // Reached after the pass limit: the remaining time is cut to one length, and the events it
    // would have crossed do not fire.
    stateTime_ = std::min(target, s.length);
}

bool Animator::FireEvents(float from, float to, bool passStart) {
    const AnimatorState& s = *current();
    // Holding the controller also keeps `s` and its event list alive for the whole loop.
    const AnimatorControllerPtr holder = bound_;  // an event may swap the controller
    unsigned serial = entrySerial_;
    for (const AnimationEvent& e : s.events) {
        // An event placed beyond the end fires at the end: time 5 in a state of length 2 counts as
        // 2. Events inside one span fire in list order, not sorted by time.
        float at = Mathf::Clamp(e.time, 0.f, s.length);
        // Leaving out `from` keeps a shared boundary from firing twice: with steps 0 to 0.5 and
        // 0.5 to 1, an event at 0.5 belongs to the first.
        bool inside = (passStart ? at >= from : at > from) && at <= to;
        if (!inside) continue;
        CallEvent(e);
        // The serial also catches a restart of the same state, which comparing state indexes would
        // miss.
        if (serial != entrySerial_ || !isActiveAndEnabled() || controller != holder || IsDestroyRequested())
            return false;
    }
    return true;
}

void Animator::CallEvent(const AnimationEvent& e) {
    GameObject* go = gameObject();
    bool found = false;
    // This search just decides whether to warn; SendMessage below does the actual call by name.
    for (const auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyRequested() && b->Class().Find(e.operation))
            found = true;
    if (!found) {
        if (warned_.insert("event:" + e.operation).second)
            Debug::Log("Animator on " + go->Path() + ": the animation event of state " + currentStateName() +
                       " calls " + e.operation + ", which no behaviour of the object has");
        return;
    }
    std::vector<Arg> args;
    if (e.argument) args.push_back(*e.argument);
    go->SendMessage(e.operation, args);
}

// The object's sprite fades by the curve, from the alpha it had when the curve took over; that
// alpha comes back when a state without an alpha curve follows.
void Animator::ApplyAlpha(bool drive) {
    // A world picture fades through its colour, a UI subtree through its canvas group.
    float* target = nullptr;
    // The sprite wins when the object has both components.
    if (auto* sprite = GetComponent<SpriteRenderer>())
        target = &sprite->color.a;
    else if (auto* group = GetComponent<CanvasGroup>())
        target = &group->alpha;
    if (!target || (!drive && !alphaDriven_)) return;
    // The base is read once, when driving begins; reading it every step would multiply the fade
    // into itself. From 0.8, a curve value of 0.5 gives 0.4, and 0.8 returns when driving ends.
    if (drive && !alphaDriven_) alphaBase_ = *target;
    *target = drive ? alphaBase_ * alpha_ : alphaBase_;
    alphaDriven_ = drive;
}

// Starts from neutral values, so a property the current state has no curve for returns to what it
// was without the animation. Position, rotation and scale change by the difference from the last
// applied value, which preserves moves made by other code.
void Animator::ApplyCurves() {
    Vector3 offset{};
    float rotation = 0.f;
    Vector2 scale{1, 1};
    float alpha = 1.f;
    bool drivesAlpha = false;
    if (const AnimatorState* s = current()) {
        for (const PropertyCurve& c : s->curves) {
            float v = c.Sample(stateTime_);
            // A sample that is not finite is skipped, leaving that property neutral for this step.
            if (!std::isfinite(v)) continue;
            switch (c.property) {
                case AnimatedProperty::PositionX: offset.x = v; break;
                case AnimatedProperty::PositionY: offset.y = v; break;
                case AnimatedProperty::ScaleX: scale.x = NonZero(v); break;
                case AnimatedProperty::ScaleY: scale.y = NonZero(v); break;
                case AnimatedProperty::Rotation: rotation = v; break;
                case AnimatedProperty::Alpha:
                    alpha = Mathf::Clamp01(v);
                    drivesAlpha = true;
                    break;
            }
        }
    }
    alpha_ = alpha;
    ApplyAlpha(drivesAlpha);
    Transform* t = transform();
    if (!(offset == appliedOffset_)) {
        // With position 10, an applied offset of 2 and a new one of 3, the result is 11.
        t->SetLocalPosition(t->localPosition() - appliedOffset_ + offset);
        appliedOffset_ = offset;
    }
    if (rotation != appliedRotation_) {
        t->SetLocalRotation(t->localRotation() * Quaternion::Euler(0.f, 0.f, rotation - appliedRotation_));
        appliedRotation_ = rotation;
    }
    if (!(scale == appliedScale_)) {
        Vector3 ls = t->localScale();
        // The old factor is divided out before the new one goes in: a scale of 3 under factor 1.5
        // becomes 1 under factor 0.5. Neither factor can be 0, thanks to NonZero.
        t->SetLocalScale({ls.x / appliedScale_.x * scale.x, ls.y / appliedScale_.y * scale.y, ls.z});
        appliedScale_ = scale;
    }
}

}  // namespace kp
