// ui: a list of calls a UI element makes when something happens (a button's onClick).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"

namespace kp {

// Bound calls go to a published operation by name on a target object (every behaviour of
// that object publishing it, through SendMessage), as scenes wire them; listeners are plain
// functions added by code. Bound calls run first, each in the order added.
class UIEvent {
public:
    // A missing operation is logged here already and again each time it is invoked.
    void Add(GameObject* target, std::string operation, std::vector<Arg> args = {});
    void AddListener(std::function<void()> listener);
    // Removes the plain listeners; bound calls stay, as in the scene.
    void RemoveAllListeners();
    void RemoveAllBindings();
    // A destroyed target is logged and skipped; a throwing call is logged and the rest still run.
    void Invoke();
    std::size_t bindingCount() const { return bindings_.size(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    struct Binding {
        Ref<GameObject> target;
        std::string targetPath;  // for the log line once the target is gone
        std::string operation;
        std::vector<Arg> args;
    };
    // The bound calls, for checks of what a scene wired.
    const std::vector<Binding>& bindings() const { return bindings_; }

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace kp
