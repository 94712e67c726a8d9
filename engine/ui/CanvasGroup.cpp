#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace kp {
namespace {
// Calls fn on each enabled group from `object` upwards, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

const ClassInfo& CanvasGroup::StaticClass() {
    static const ClassInfo info("CanvasGroup");
    return info;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= std::isfinite(g.alpha) ? Mathf::Clamp01(g.alpha) : 1.f;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace kp
