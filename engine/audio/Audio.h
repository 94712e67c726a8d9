// audio: clips (AudioClip, WavReader, ClipLibrary), the device-free Mixer, named sound groups
// (SoundBank) and the AudioSource component, which plays on the process-wide mixer below.
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace kp {

class ClipLibrary;

// The process-wide mixer that audio sources play on. Game thread only.
class Audio {
public:
    // Installs the mixer (not owned); null goes back to the built-in silent one.
    static void SetMixer(Mixer* mixer);
    // The installed mixer, or a silent headless one that nothing mixes or advances (so its
    // voices never finish: a run that asks isPlaying should install and advance its own).
    static Mixer& GetMixer();

    // Installs the library of baked clips that content looks clips up in (not owned; null
    // removes it).
    static void SetClips(const ClipLibrary* clips);
    // The installed library's clip of that name; null (logged once per name by the library)
    // when there is none, or no library at all.
    static ClipPtr FindClip(const std::string& name);
};

}  // namespace kp
