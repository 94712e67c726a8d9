#include "content/scenes/Scenes.h"
#include "engine/core/World.h"

namespace kp::content {

void BuildLaunch(World& w) { w.CreateObject("Launch"); }

}  // namespace kp::content
