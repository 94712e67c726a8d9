// album: the tracing screen's screen events: when the screen is created, the menu's music stops.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class TraceScreenEvent : public Behaviour {
    KP_CLASS(TraceScreenEvent)
public:
    static constexpr const char* kMenuMusic = "menu1";
    void Awake() override;
};

}  // namespace kp
