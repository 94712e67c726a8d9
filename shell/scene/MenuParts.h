// shell/scene: the pieces of the menu scene that show over every screen, built under the hub
// (which survives scene loads): the exit confirmation and the parental gate.
#pragma once

namespace kp {
class GameObject;
class Transform;
class World;
}  // namespace kp

namespace kp::shellscene {

// Overlay canvases above every game's (which keep to the low orders).
constexpr int kExitDialogOrder = 1000;
// The gate comes over everything, the exit dialog too (leaving a kiosk asks it).
constexpr int kParentalGateOrder = 1100;
// The parents' panel and the break screen lie under the gate they ask.
constexpr int kParentsOrder = 1050;
constexpr int kBreakOrder = 1060;

// "ExitConfirmDialog": hidden until the menu's back key or the window's close shows it; yes
// calls the hub's QQQQQ, no (and the back key) hides it again.
void BuildExitDialog(World& w, GameObject* hub);
// "ParentalGate": hidden until an action asks it (ParentalGate.h).
void BuildParentalGate(World& w, GameObject* hub);
// "ParentsArea" (its small button on the menu root) and "BreakTime".
void BuildParentsArea(World& w, GameObject* hub, Transform* menuRoot);

}  // namespace kp::shellscene
