/*
 * Answers each question about an object's groups by asking UiChain for the combined state and
 * picking out one field, with nothing stored here.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiChain.h"

namespace kp {

const ClassInfo& CanvasGroup::StaticClass() {
    static const ClassInfo info("CanvasGroup");
    return info;
}

float CanvasGroup::AlphaOf(const GameObject& object) { return UiChain::Of(object).alpha; }
bool CanvasGroup::InteractableAt(const GameObject& object) { return UiChain::Of(object).interactable; }
bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) { return UiChain::Of(object).blocksRaycasts; }

}  // namespace kp
