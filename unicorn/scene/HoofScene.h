// unicorn/scene: the stable's hoof view: the hoof repair's stage under the hub's Make_Nail and
// its interface under Make_NailUI.
#pragma once

namespace kp {
class GameMenu_control;
class World;
}  // namespace kp

namespace kp::unicornscene {

void BuildHoof(World& w, GameMenu_control& hub);

}  // namespace kp::unicornscene
