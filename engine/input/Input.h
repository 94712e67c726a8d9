// input: touches, mouse and keys (InputModule, fed by the platform), the Input facade over
// the current world's module, the Screen, and the orthographic Camera that turns screen
// pixels into world units.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace kp {

// What game code reads, from the current world's InputModule (see there for the rules on
// touches, the mouse and quick taps). Throws MissingReference when no world runs.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, z 0.
    static Vector3 mousePosition();
    // On by default: the first finger drives mouse button 0 and the mouse position.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);
    // Off by default: the left mouse button also makes a touch (the desktop app turns it on).
    static bool mouseAsTouch();
    static void SetMouseAsTouch(bool on);

    static bool GetKeyDown(KeyCode code);
    static bool GetKey(KeyCode code);
    static bool GetKeyUp(KeyCode code);
    // Any key or mouse button went down this frame (a touch counts through mouse button 0).
    static bool anyKeyDown();
    static bool anyKey();

    static InputModule& module();
};

}  // namespace kp
