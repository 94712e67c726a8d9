/*
 * Passes sound names on to the live AudioControl and drops them when there is none, so callers
 * need no check of their own.
 */
#include "unicorn/StableSound.h"

#include "engine/core/Log.h"
#include "engine/core/RunStatic.h"
#include "shell/AudioControl.h"

namespace kp {
namespace {

RunStatic<bool> g_saidNoPlayer;

AudioControl* Player() {
    AudioControl* player = AudioControl::Instance.get().get();
    // The flag keeps the log to one line, however many sounds are dropped.
    if (!player && !g_saidNoPlayer.get()) {
        g_saidNoPlayer = true;
        Debug::Log("unicorn stable: no AudioControl is live; its sounds are dropped");
    }
    return player;
}

}  // namespace

void StableSound::Open(const std::string& name) {
    if (AudioControl* p = Player()) p->OpenSound(name);
}

void StableSound::Stop(const std::string& name) {
    if (AudioControl* p = Player()) p->StopSound(name);
}

void StableSound::Button() { Open("305_ButtonSound"); }

}  // namespace kp
