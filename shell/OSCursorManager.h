// shell: records whether the system cursor should show; nothing reads it on these platforms.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class OSCursorManager : public Behaviour {
    KP_CLASS(OSCursorManager)
public:
    enum class CursorStatus { ENABLED = 0, DISABLED = 1 };

    CursorStatus status = CursorStatus::ENABLED;
};

}  // namespace kp
