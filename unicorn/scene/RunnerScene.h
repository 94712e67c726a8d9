// unicorn/scene: the builder of the unicorn runner (scene "Runner"), opened from the stable's
// minigame popup and built again on every opening. Its sound groups are the stable's.
#pragma once

namespace kp {
class World;
}

namespace kp::unicornscene {

void BuildRunner(World& w);

}  // namespace kp::unicornscene
