// fireworks/scene: the builder of the fireworks (scene "Firework").
#pragma once

namespace kp {
class World;
}

namespace kp::fireworksscene {

void BuildFirework(World& w);
// Shows the live fireworks again; false when none lives.
bool ReshowFirework(int id);

}  // namespace kp::fireworksscene
