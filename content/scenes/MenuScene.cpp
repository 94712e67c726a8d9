/*
 * Fills the world with one bare object named Menu.
 */
#include "content/scenes/Scenes.h"
#include "engine/core/World.h"

namespace kp::content {

void BuildMenu(World& w) { w.CreateObject("Menu"); }

}  // namespace kp::content
