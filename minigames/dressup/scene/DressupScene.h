// dressup/scene: the builder of the princess dress-up (scene "Dreshup") and what it adds to the app.
#pragma once
#include <vector>

#include "engine/audio/SoundBank.h"

namespace kp {
class World;
}

namespace kp::dressupscene {

void BuildDreshup(World& w);
// Shows the live dress-up's root again; false when none lives.
bool ReshowDreshup(int id);
// The dress-up plays only the shell's button sound.
std::vector<SoundBank::Group> SoundGroups();

}  // namespace kp::dressupscene
