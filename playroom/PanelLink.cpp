/*
 * Ties a game object's active state to this panel's enable and disable callbacks, leaving alone
 * one already being destroyed.
 */
#include "playroom/PanelLink.h"

#include "engine/core/GameObject.h"

namespace kp {

const ClassInfo& PanelLink::StaticClass() {
    static const ClassInfo info("PanelLink");
    return info;
}

void PanelLink::OnEnable() {
    if (showWithPanel && game) game->SetActive(true);
}

void PanelLink::OnDisable() {
    if (game && !game->IsDestroyRequested()) game->SetActive(false);
}

}  // namespace kp
