// shell: the back key (Escape, key code 27): opens a scene, or on the leaving screen shows the
// exit confirmation dialog "ExitConfirmDialog".
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class EscapeEvent : public Behaviour {
    KP_CLASS(EscapeEvent)
public:
    static constexpr const char* kExitDialogName = "ExitConfirmDialog";

    std::string sceneName;             // opened by the back key unless leaveTheApplication
    bool leaveTheApplication = false;  // this screen offers to leave the app

    // What the back key does; also bound to buttons.
    void OnEscapeClick();

    void Update() override;
};

}  // namespace kp
