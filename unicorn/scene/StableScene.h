// unicorn/scene: the builder of the unicorn stable (scene "Gameplay", second name "GamePlay")
// and what it adds to the app.
#pragma once
#include <vector>

#include "engine/audio/SoundBank.h"

namespace kp {
class World;
}

namespace kp::unicornscene {

void BuildGameplay(World& w);
// Shows the live stable again in the view it was left in; false when no stable lives.
bool ReshowGameplay(int id);
// The stable's music, ambience and effects, and those of its catching game, hoof repair and runner.
std::vector<SoundBank::Group> SoundGroups();

}  // namespace kp::unicornscene
