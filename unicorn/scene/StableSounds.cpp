/*
 * Builds the stable's list of sound groups, one clip each: first the two looping ones with
 * settings of their own, then the effects.
 */
#include "kit/Sounds.h"
#include "unicorn/scene/StableScene.h"

namespace kp::unicornscene {

std::vector<SoundBank::Group> SoundGroups() {
    using kit::OneClipGroup;
    std::vector<SoundBank::Group> groups = {
        // Played once and stopped by name: they loop until then.
        OneClipGroup("287_Music", 1, true, 0.6f),
        OneClipGroup("313_AmbientSound", 1, true, 0.5f),
    };
    // These take OneClipGroup's default settings, so a new effect needs only its name here.
    for (const char* n : {"281_Cui", "289_Bell", "291_JumpSound", "292_HorseSound", "294_Run", "295_HorseHurt",
                          "296_Hit", "297_HammerSound", "301_EyeDropSound", "308_Broom", "310_BiteSound", "311_Bing",
                          "312_WrongSound", "effect4", "effect6"})
        groups.push_back(OneClipGroup(n));
    return groups;
}

}  // namespace kp::unicornscene
