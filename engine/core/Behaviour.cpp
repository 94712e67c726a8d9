/*
 * Passes a behaviour's enabled changes, delayed calls and coroutines on to the world of its game
 * object. Timers and coroutines need that object, so the behaviour must be attached before they
 * are used.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attachment only the flag is kept, as there is no world to tell yet.
    if (gameObject()) gameObject()->world().OnEnabledChanged(*this);
}

void Behaviour::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
    // The 0 is the repeat interval: this call fires once, while InvokeRepeating passes at least 1
    // tick.
    gameObject()->world().AddInvoke(*this, name, SecondsToTicks(seconds), 0, std::move(fn));
}

void Behaviour::Invoke(const std::string& name, float seconds) {
    // Looked up now rather than when the delay ends, so a wrong name is logged at the call and no
    // timer is added.
    const Operation* op = Class().Find(name, 0);
    if (!op || !op->args.empty()) {
        Debug::Log("Trying to Invoke method: " + Class().name() + "." + name + " couldn't be called.");
        return;
    }
    Invoke(name, seconds, [this, op] { op->invoke(*this, {}); });
}

void Behaviour::InvokeRepeating(const std::string& name, float seconds, float rate, std::function<void()> fn) {
    Ticks r = SecondsToTicks(rate);
    if (r <= 0) r = 1;  // a zero rate would spin forever within one frame
    gameObject()->world().AddInvoke(*this, name, SecondsToTicks(seconds), r, std::move(fn));
}

// A null name stands for every pending call of this behaviour; the overloads with a name pass its
// address.
void Behaviour::CancelInvoke() { gameObject()->world().CancelInvokes(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { gameObject()->world().CancelInvokes(*this, &name); }
bool Behaviour::IsInvoking() const { return gameObject()->world().HasInvoke(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return gameObject()->world().HasInvoke(*this, &name); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return gameObject()->world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(Coroutine c) { gameObject()->world().StopRoutine(*this, c); }
void Behaviour::StopAllCoroutines() { gameObject()->world().StopRoutines(*this); }

void StartRoutineOn(Behaviour& b, Routine&& r) { b.StartCoroutine(std::move(r)); }

}  // namespace kp
