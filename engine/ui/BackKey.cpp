/*
 * Keeps the object on the event system's back key list while enabled, and answers the key with the
 * bound calls or, with none bound, by pressing its own button.
 */
#include "engine/ui/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace kp {

const ClassInfo& BackKey::StaticClass() {
    static const ClassInfo info("BackKey", {KP_OP(BackKey, OnBack)});
    return info;
}

void BackKey::OnBack() {
    if (onBack.bindingCount() + onBack.listenerCount() > 0) {
        onBack.Invoke();
        return;
    }
    if (Button* button = GetComponent<Button>()) {
        button->Press();
        return;
    }
    Debug::Log("BackKey on " + gameObject()->Path() + ": nothing to do (no call bound, no button)");
}

void BackKey::OnEnable() { gameObject()->world().Get<EventSystem>().AddBackKey(*this); }

void BackKey::OnDisable() {
    // Find may give null, and then there is no list to leave.
    if (EventSystem* events = gameObject()->world().Find<EventSystem>()) events->RemoveBackKey(*this);
}

}  // namespace kp
