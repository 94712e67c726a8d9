// Fruit slicing's sound group: moves into minigames/fruit/scene/ when fruit slicing lands.
#include "content/placeholder/PlaceholderSounds.h"
#include "kit/Sounds.h"

namespace kp::content {

std::vector<SoundBank::Group> FruitSoundGroups() { return {kit::OneClipGroup("Fruit", 4)}; }

}  // namespace kp::content
