/*
 * Forwards the room's sound requests by name to the live AudioControl, looked up afresh on each
 * call; with none live, the request does nothing.
 */
#include "playroom/RoomSound.h"

#include "engine/core/Log.h"
#include "engine/core/RunStatic.h"
#include "shell/AudioControl.h"

namespace kp {
namespace {

RunStatic<bool> g_saidNoPlayer;

AudioControl* Player() {
    AudioControl* player = AudioControl::Instance.get().get();
    // The flag limits the message to one, however many sounds are dropped.
    if (!player && !g_saidNoPlayer.get()) {
        g_saidNoPlayer = true;
        Debug::Log("play room: no AudioControl is live; its sounds are dropped");
    }
    return player;
}

}  // namespace

void RoomSound::Open(const std::string& name) {
    if (AudioControl* p = Player()) p->OpenSound(name);
}

void RoomSound::Stop(const std::string& name) {
    if (AudioControl* p = Player()) p->StopSound(name);
}

void RoomSound::StopAll() {
    if (AudioControl* p = Player()) p->StopAllSound();
}

}  // namespace kp
