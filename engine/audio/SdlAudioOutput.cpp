/*
 * Opens an SDL audio device whose callback pulls blocks of float samples from the mixer. Open
 * starts the audio subsystem and then the device; Close undoes whichever of the two took effect,
 * so it serves failed opens, reopening and destruction alike.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace kp {

SdlAudioOutput::SdlAudioOutput(Mixer& mixer) : mixer_(mixer) {}

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(int sampleRate, int blockFrames) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
        return false;
    }
    startedAudio_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(blockFrames);
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    // SDL converts if the device wants another format; rate and channel count may change.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        Debug::Log(std::string("sound: cannot open the audio device (") + SDL_GetError() + "); playing silently");
        Close();
        return false;
    }
    // SDL opens a device paused, so the granted rate and channel count are in place before the
    // unpause below lets the callback read them.
    sampleRate_ = have.freq;
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Close() {
    // The device goes before the subsystem; once it is closed, the callback no longer uses this
    // object or the mixer.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    // SDL counts subsystem starts, so the flag allows one quit per successful start.
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    const int channels = out->channels_ > 0 ? out->channels_ : 2;
    // For stereo, 4096 bytes / 4 / 2 gives 512 frames.
    const int frames = bytes / int(sizeof(float)) / channels;
    // Cleared first so that the early return below leaves silence.
    std::memset(stream, 0, std::size_t(bytes));
    if (frames <= 0 || out->sampleRate_ <= 0) return;
    out->mixer_.Mix(reinterpret_cast<float*>(stream), frames, channels, out->sampleRate_);
    out->frames_ += std::uint64_t(frames);
}

}  // namespace kp
