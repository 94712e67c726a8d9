#include "engine/audio/Audio.h"

namespace kp {
namespace {
Mixer* g_current = nullptr;

Mixer& Fallback() {
    static Mixer silent;
    return silent;
}
}  // namespace

void Audio::SetMixer(Mixer* mixer) { g_current = mixer; }

Mixer& Audio::GetMixer() { return g_current ? *g_current : Fallback(); }

}  // namespace kp
