#pragma once
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

// A component that plays clips on the current mixer (Audio::GetMixer()): one main voice that
// Play() restarts, plus any number of overlapping one-shots. Its voices stop when it is
// disabled or destroyed. Game thread only.
class AudioSource : public Behaviour {
    KP_CLASS(AudioSource)
public:
    enum class Action { Play, OneShot, Stop };
    struct Event {
        Action action;
        std::string clip;  // empty when the source had no clip
        GameObject* object;
    };
    using Observer = std::function<void(const Event&)>;
    // One observer for every source (the runner's trace); empty to remove it.
    static void SetObserver(Observer observer);

    ClipPtr clip;
    float volume = 1.0f;      // applied live to the main voice
    bool loop = false;        // applied live to the main voice
    bool playOnAwake = true;  // plays `clip` each time the source becomes enabled, as the common engines do

    // Restarts the main voice from the start of `clip`; one-shots keep playing.
    void Play();
    // Starts an overlapping voice of `shot` at volume x volumeScale (even while paused).
    void PlayOneShot(ClipPtr shot, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Any voice of this source sounding (false while paused).
    bool isPlaying() const;
    // Seconds into the main voice; 0 when it is not playing.
    float time() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Notify(Action action, const ClipPtr& c) const;
    // Stops quietly on disable or destroy, reporting only if something was sounding.
    void Silence();

    Mixer::Tag tag_ = Mixer::NewTag();
    Mixer::VoiceId main_ = 0;
    float appliedVolume_ = 1.0f;
    bool appliedLoop_ = false;
    bool paused_ = false;
};

}  // namespace kp
