// fruit/scene: the builder of fruit slicing (scene "FruitNinja") and what it adds to the app.
#pragma once
#include <vector>

#include "engine/audio/SoundBank.h"

namespace kp {
class World;
}

namespace kp::fruitscene {

// The physics of a throw: a fruit of this mass, pushed up by Fruit_Tap::kForce for one step
// under the world's gravity, rises from kLaunchY to about 60 % of the screen's height.
inline constexpr float kFruitMass = 1.5f;
inline constexpr float kLaunchY = -4.4f;  // world units: just under the screen
inline constexpr float kLaunchX = 4.6f;   // fruits start between -kLaunchX and kLaunchX

void BuildFruitNinja(World& w);
// Shows the live game again with its score back at 0; false when none lives.
bool ReshowFruitNinja(int id);
// "Fruit": a slice.
std::vector<SoundBank::Group> SoundGroups();

}  // namespace kp::fruitscene
