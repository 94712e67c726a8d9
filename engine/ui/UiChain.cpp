/*
 * Walks once from the element up through its parents, folding canvases and enabled canvas groups
 * into one result. The nearest canvas is the first one met; root is overwritten at each, so the
 * topmost remains. Components waiting to be destroyed are passed over.
 */
#include "engine/ui/UiChain.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiKind.h"

namespace kp {

UiChain UiChain::Of(const GameObject& element) {
    UiChain chain;
    Canvas* firstOverride = nullptr;
    bool groupsOpen = true;
    for (const Transform* t = element.transform(); t; t = t->parent()) {
        bool stopGroups = false;
        for (const auto& c : t->gameObject()->components()) {
            if (c->IsDestroyRequested()) continue;
            const std::uint8_t kind = UiKind::Of(*c);
            if (kind & UiKind::kCanvas) {
                auto* canvas = static_cast<Canvas*>(c.get());
                if (!chain.canvas) chain.canvas = canvas;
                if (!firstOverride && canvas->overrideSorting) firstOverride = canvas;
                chain.root = canvas;
                chain.canvasesEnabled = chain.canvasesEnabled && canvas->enabled();
            } else if ((kind & UiKind::kCanvasGroup) && groupsOpen &&
                       static_cast<const CanvasGroup*>(c.get())->enabled()) {
                auto* g = static_cast<const CanvasGroup*>(c.get());
                // Alphas multiply up the chain, 0.5 under 0.5 giving 0.25; a NaN or infinite one
                // counts as 1.
                chain.alpha *= std::isfinite(g->alpha) ? Mathf::Clamp01(g->alpha) : 1.f;
                chain.interactable = chain.interactable && g->interactable;
                chain.blocksRaycasts = chain.blocksRaycasts && g->blocksRaycasts;
                stopGroups = stopGroups || g->ignoreParentGroups;
            }
        }
        // Closed only after all components here are read, so their order does not matter; canvases
        // further up are still collected.
        if (stopGroups) groupsOpen = false;
    }
    // The nearest overriding canvas wins; without any canvas this stays null.
    chain.sorting = firstOverride ? firstOverride : chain.root;
    return chain;
}

}  // namespace kp
