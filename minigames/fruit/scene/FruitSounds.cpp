#include "engine/audio/SoundBank.h"
#include "minigames/fruit/scene/FruitScene.h"

namespace kp::fruitscene {

std::vector<SoundBank::Group> SoundGroups() {
    SoundBank::Group slice;
    slice.name = "Fruit";
    slice.clips = {"fruit_slice_1", "fruit_slice_2"};
    slice.voiceLimit = 4;  // a fast swipe through several fruits
    return {slice};
}

}  // namespace kp::fruitscene
