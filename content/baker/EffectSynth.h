// baker: short sound effects made from oscillators, noise and envelopes.
#pragma once
#include <string>
#include <vector>

#include "content/baker/AudioClip.h"

namespace kp::bake {

class EffectSynth {
public:
    static bool Knows(const std::string& name);
    static std::vector<std::string> Names();
    // The named effect at 44100 Hz; an empty clip for an unknown name.
    static AudioClip Make(const std::string& name);
};

}  // namespace kp::bake
