/*
 * Turns component calls into voice operations on the current mixer. Voices start with tag_ as
 * their owner, so pausing, stopping and the playing query reach the main voice and the one-shots
 * together, while main_ singles out the voice that volume, loop and time() follow. Update pushes
 * changed public fields to that voice by comparing them with the applied copies. Play, PlayOneShot
 * and Stop report to one observer shared by the whole process.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace kp {
namespace {
AudioSource::Observer& TheObserver() {
    static AudioSource::Observer observer;
    return observer;
}
}  // namespace

const ClassInfo& AudioSource::StaticClass() {
    static const ClassInfo info("AudioSource", {
                                                   KP_OP(AudioSource, Play),
                                                   KP_OP(AudioSource, Stop),
                                                   KP_OP(AudioSource, Pause),
                                                   KP_OP(AudioSource, UnPause),
                                               });
    return info;
}

void AudioSource::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

void AudioSource::Notify(Action action, const ClipPtr& c) const {
    if (TheObserver()) TheObserver()({action, c ? c->name() : std::string(), gameObject()});
}

void AudioSource::Play() {
    Mixer& mixer = Audio::GetMixer();
    // Stopping by id and not by tag leaves the one-shots sounding. The old voice ends even when
    // clip is null and nothing new starts.
    mixer.Stop(main_);
    main_ = 0;
    // The pause flag sits on each voice in the mixer, so one-shots that were paused resume here as
    // well.
    if (paused_) UnPause();
    if (!clip) return;
    main_ = mixer.Play(clip, volume, loop, tag_);
    // The new voice already has both values, so recording them keeps the next Update from sending
    // them again.
    appliedVolume_ = volume;
    appliedLoop_ = loop;
    Notify(Action::Play, clip);
}

void AudioSource::PlayOneShot(ClipPtr shot, float volumeScale) {
    if (!shot) {
        Debug::Log("PlayOneShot was called with a null AudioClip.");
        return;
    }
    Audio::GetMixer().Play(shot, volume * volumeScale, false, tag_);
    Notify(Action::OneShot, shot);
}

void AudioSource::Stop() {
    Audio::GetMixer().StopOwner(tag_);
    main_ = 0;
    paused_ = false;
    Notify(Action::Stop, clip);
}

void AudioSource::Pause() {
    Audio::GetMixer().SetOwnerPaused(tag_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    Audio::GetMixer().SetOwnerPaused(tag_, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const { return Audio::GetMixer().OwnerPlaying(tag_, /*includePaused=*/false); }

float AudioSource::time() const { return static_cast<float>(Audio::GetMixer().Position(main_)); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    if (main_ == 0 || (volume == appliedVolume_ && loop == appliedLoop_)) return;
    Mixer& mixer = Audio::GetMixer();
    mixer.SetVolume(main_, volume);
    mixer.SetLoop(main_, loop);
    appliedVolume_ = volume;
    appliedLoop_ = loop;
}

void AudioSource::Silence() {
    Mixer& mixer = Audio::GetMixer();
    // Must be asked before StopOwner, which leaves no voice to find. Paused voices count. When a
    // destroy follows a disable, the second call finds nothing and stays quiet.
    bool sounding = mixer.OwnerPlaying(tag_);
    mixer.StopOwner(tag_);
    main_ = 0;
    paused_ = false;
    if (sounding) Notify(Action::Stop, clip);
}

void AudioSource::OnDisable() { Silence(); }

void AudioSource::OnDestroy() { Silence(); }

}  // namespace kp
