// unicorn/scene: the builder of the stable's catching game (scene "Catch"), built again on
// every opening; it goes back to the stable by loading "GamePlay".
#pragma once

namespace kp {
class World;
}

namespace kp::unicornscene {

void BuildCatch(World& w);

}  // namespace kp::unicornscene
