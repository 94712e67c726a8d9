// baker: animal calls made by a small source-filter voice: a buzzing or pure source with a
// pitch contour, shaped by two vowel resonances, under an envelope. Heard, not spoken: a cow
// moos, a dog barks, a cat meows.
#pragma once
#include <string>
#include <vector>

namespace kp::bake {

struct AnimalCalls {
    // Whether `name` is a call ("moo", "woof", "hoot", "bleat", "croak", "crow", "meow", "quack").
    static bool Knows(const std::string& name);
    static std::vector<std::string> Names();
    // The call at 44100 Hz, or nothing for an unknown name.
    static std::vector<float> Make(const std::string& name);
};

}  // namespace kp::bake
