// english: one word of a topic: the word as the game spells it, its spoken clip and its picture.
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace kp {

struct Data_LearnEnglish {
    std::string name;  // one character per letter tile
    ClipPtr audio;     // the spoken word
    std::string img;   // the picture's sprite name
};

}  // namespace kp
