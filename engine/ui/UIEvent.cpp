/*
 * Keeps two lists, calls bound by operation name to an object and plain functions, and runs both
 * on Invoke. Add looks the name up on the target but still stores a binding that finds no match.
 * Invoke works from copies, so calls added or removed during a run take effect at the next one.
 */
#include "engine/ui/UIEvent.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {
namespace {
// One behaviour whose class finds the operation is enough; other components are passed over.
bool Publishes(const GameObject& g, const std::string& op) {
    for (const auto& c : g.components())
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && b->Class().Find(op)) return true;
    return false;
}
}  // namespace

void UIEvent::Add(GameObject* target, std::string operation, std::vector<Arg> args) {
    if (!target) {
        Debug::Log("UIEvent: " + operation + " bound to no object; left out");
        return;
    }
    if (!Publishes(*target, operation))
        Debug::Log("UIEvent: no behaviour on " + target->Path() + " publishes " + operation);
    // The path is taken while the target exists, because Invoke logs it once the reference is
    // empty.
    bindings_.push_back({target, target->Path(), std::move(operation), std::move(args)});
}

void UIEvent::AddListener(std::function<void()> listener) {
    // Calling an empty std::function throws, so one is never stored.
    if (listener) listeners_.push_back(std::move(listener));
}

void UIEvent::RemoveAllListeners() { listeners_.clear(); }
void UIEvent::RemoveAllBindings() { bindings_.clear(); }

void UIEvent::Invoke() {
    // Copies: a call may change this event (or destroy its owner).
    const std::vector<Binding> bindings = bindings_;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const Binding& b : bindings) {
        GameObject* target = b.target.get();
        if (!target) {
            Debug::Log("UIEvent: the target of " + b.operation + " (" + b.targetPath + ") is gone");
            continue;
        }
        target->SendMessage(b.operation, b.args);
    }
    for (const auto& fn : listeners) {
        try {
            fn();
        } catch (const std::exception& e) {
            World::ReportException(nullptr, "UI event listener", e.what());
        } catch (...) {
            World::ReportException(nullptr, "UI event listener", "unknown exception");
        }
    }
}

}  // namespace kp
