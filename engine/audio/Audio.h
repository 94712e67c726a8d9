#pragma once
#include "engine/audio/Mixer.h"

namespace kp {

// The process-wide mixer that audio sources play on. Game thread only.
class Audio {
public:
    // Installs the mixer (not owned); null goes back to the built-in silent one.
    static void SetMixer(Mixer* mixer);
    // The installed mixer, or a silent headless one that nothing mixes or advances.
    static Mixer& GetMixer();
};

}  // namespace kp
