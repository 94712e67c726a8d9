// shell: the main sound player: plays and stops named sound groups of the sound bank the app
// installs; enbaleSound silences new sounds only.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class SoundBank;

class AudioControl : public Behaviour {
    KP_CLASS(AudioControl)
public:
    // The live player, set when created.
    static RunStatic<Ref<AudioControl>> Instance;
    // False while the user has switched sound off: OpenSound plays nothing. True at each run's start.
    static RunStatic<bool> enbaleSound;

    // The bank the app plays through (not owned; null removes it). Without one, calls do nothing.
    static void SetBank(SoundBank* bank);
    static SoundBank* Bank();

    // Plays group `name` once at full volume, the bank choosing the clip.
    void OpenSound(const std::string& name);
    // Stops every voice of group `name`, whatever enbaleSound says.
    void StopSound(const std::string& name);
    // Stops every sound of the bank, whatever enbaleSound says.
    void StopAllSound();

    void Awake() override;
};

}  // namespace kp
