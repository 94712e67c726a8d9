// shell: the back key (Escape, key code 27) of a screen: opens a scene, or on the leaving
// screen shows the exit confirmation dialog "ExitConfirmDialog". It hears the key as its
// screen's BackKey, so a panel shown above the screen takes the key first.
#pragma once
#include <string>

#include "engine/core/Operations.h"
#include "engine/ui/BackKey.h"

namespace kp {

class Dialog;
class World;

class EscapeEvent : public BackKey {
    KP_CLASS(EscapeEvent)
public:
    static constexpr const char* kExitDialogName = "ExitConfirmDialog";

    std::string sceneName;             // opened by the back key unless leaveTheApplication
    bool leaveTheApplication = false;  // this screen offers to leave the app

    // What the back key does; also bound to buttons.
    void OnEscapeClick();

    void OnBack() override { OnEscapeClick(); }

    // Kiosk: leaving (the dialog's yes, the window's close) asks the parental gate first.
    // Process-wide: the desktop sets it from its command line before the first run.
    static inline bool askGateToLeave = false;
    // Ends the app, through the parental gate in a kiosk.
    static void Leave(World& world);

    // The exit dialog of this run, or null when the scene has none.
    static Dialog* ExitDialog(World& world);
    // The window's close button: shows the exit dialog; a second close while it shows, or a
    // run without one, quits.
    static void OnCloseRequested(World& world);
};

}  // namespace kp
