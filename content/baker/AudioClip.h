// baker: a mono sound in floats (full scale is 1.0) while it is being made.
#pragma once
#include <vector>

namespace kp::bake {

struct AudioClip {
    int sampleRate = 44100;
    std::vector<float> samples;
};

}  // namespace kp::bake
