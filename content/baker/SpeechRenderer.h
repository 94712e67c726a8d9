// baker: spoken words through espeak-ng (global state: one renderer, one thread).
#pragma once
#include "content/baker/AudioClip.h"
#include "content/baker/Manifest.h"

namespace kp::bake {

class SpeechRenderer {
public:
    // Initialises espeak-ng once; throws std::runtime_error naming the Debian package on failure.
    SpeechRenderer();
    ~SpeechRenderer();
    SpeechRenderer(const SpeechRenderer&) = delete;
    SpeechRenderer& operator=(const SpeechRenderer&) = delete;

    // The spoken text at espeak's own rate (22050 Hz), silence at both ends trimmed.
    AudioClip Speak(const SpeechDef& speech);

private:
    int sampleRate_ = 22050;
};

}  // namespace kp::bake
