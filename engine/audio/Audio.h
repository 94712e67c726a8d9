// audio: clips (AudioClip, WavReader, ClipLibrary), the device-free Mixer, named sound groups
// (SoundBank) and the AudioSource component, which plays on the process-wide mixer below.
#pragma once
#include "engine/audio/Mixer.h"

namespace kp {

// The process-wide mixer that audio sources play on. Game thread only.
class Audio {
public:
    // Installs the mixer (not owned); null goes back to the built-in silent one.
    static void SetMixer(Mixer* mixer);
    // The installed mixer, or a silent headless one that nothing mixes or advances (so its
    // voices never finish: a run that asks isPlaying should install and advance its own).
    static Mixer& GetMixer();
};

}  // namespace kp
