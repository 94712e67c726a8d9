// ui: a screen's or a panel's answer to the back key (Escape; a phone's back key arrives as
// Escape, key code 27). The event system hands each press to the one BackKey shown last that
// is still active, so a panel above its screen takes the key first and the screen under it
// hears nothing.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/ui/UIEvent.h"

namespace kp {

class BackKey : public Behaviour {
    KP_CLASS(BackKey)
public:
    // Bound like a button's onClick. When it is empty, the back key presses the Button on
    // this object (the screen's own back arrow), so both go the same way.
    UIEvent onBack;

    // What the back key does here; classes that are their screen's back key override it.
    virtual void OnBack();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kp
