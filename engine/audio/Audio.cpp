/*
 * Keeps the process-wide mixer and clip library as unowned pointers, so whoever installs one must
 * keep it alive until it is replaced or removed.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/ClipLibrary.h"

namespace kp {
namespace {
Mixer* g_current = nullptr;
const ClipLibrary* g_clips = nullptr;

Mixer& Fallback() {
    static Mixer silent;
    return silent;
}
}  // namespace

void Audio::SetMixer(Mixer* mixer) { g_current = mixer; }

Mixer& Audio::GetMixer() { return g_current ? *g_current : Fallback(); }

void Audio::SetClips(const ClipLibrary* clips) { g_clips = clips; }

ClipPtr Audio::FindClip(const std::string& name) { return g_clips ? g_clips->Get(name) : nullptr; }

}  // namespace kp
