// shell/scene: the pieces of the menu scene that show over every screen, built under the hub
// (which survives scene loads): the exit confirmation.
#pragma once

namespace kp {
class GameObject;
class World;
}  // namespace kp

namespace kp::shellscene {

// Overlay canvases above every game's (which keep to the low orders).
constexpr int kExitDialogOrder = 1000;

// "ExitConfirmDialog": hidden until the menu's back key or the window's close shows it; yes
// calls the hub's QQQQQ, no (and the back key) hides it again.
void BuildExitDialog(World& w, GameObject* hub);

}  // namespace kp::shellscene
