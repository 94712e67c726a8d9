// playroom/scene: the builder of the Play room (scene "GPlay") and what it adds to the app.
#pragma once
#include <vector>

#include "engine/audio/SoundBank.h"

namespace kp {
class World;
}

namespace kp::playroomscene {

void BuildGPlay(World& w);
// Shows the live room again with Play room minigame `id` and reloads what it needs; false when
// no room lives.
bool ReshowGPlay(int id);
// The phone's keys, animals, calls and nursery songs.
std::vector<SoundBank::Group> SoundGroups();

}  // namespace kp::playroomscene
