// content: one builder per scene.
#pragma once

namespace kp {
class World;
}

namespace kp::content {

void BuildLaunch(World& w);
void BuildMenu(World& w);

}  // namespace kp::content
