// playroom/scene: the builder of the Play room (scene "GPlay").
#pragma once

namespace kp {
class World;
}

namespace kp::playroomscene {

// The room survives scene loads: loading it again while it lives shows it again.
void BuildGPlay(World& w);

}  // namespace kp::playroomscene
