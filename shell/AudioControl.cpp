#include "shell/AudioControl.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/ParentsArea.h"

namespace kp {
namespace {

// Process-wide like the mixer: the app sets it once and clears it when it ends.
SoundBank* g_bank = nullptr;
RunStatic<bool> g_saidNoBank;

SoundBank* BankOrSay(const std::string& what) {
    if (!g_bank && !g_saidNoBank.get()) {
        g_saidNoBank = true;
        Debug::Log("AudioControl has no sound bank installed: " + what + " and later sounds are dropped");
    }
    return g_bank;
}

}  // namespace

RunStatic<Ref<AudioControl>> AudioControl::Instance;
RunStatic<bool> AudioControl::enbaleSound{true};

const ClassInfo& AudioControl::StaticClass() {
    static const ClassInfo info("AudioControl", {
                                                    KP_OP(AudioControl, OpenSound),
                                                    KP_OP(AudioControl, StopSound),
                                                    KP_OP(AudioControl, StopAllSound),
                                                });
    return info;
}

void AudioControl::SetBank(SoundBank* bank) { g_bank = bank; }

SoundBank* AudioControl::Bank() { return g_bank; }

void AudioControl::Awake() {
    // Kept across scene loads: a launch scene opened again must not leave two players behind.
    if (AudioControl* live = Instance.get().get(); live && live != this) {
        Debug::Log("AudioControl: one is already live; the copy on " + gameObject()->name + " removes itself");
        Destroy(this);
        return;
    }
    Instance = Ref<AudioControl>(this);
    gameObject()->world().DontDestroyOnLoad(gameObject());
}

void AudioControl::OpenSound(const std::string& name) {
    if (!enbaleSound.get()) return;
    SoundBank* bank = BankOrSay("OpenSound " + name);
    if (!bank) return;
    // The parents' "music off": the looping groups (the music) stay silent, the effects play.
    if (ParentsSettings::MusicOff())
        if (const SoundBank::Group* group = bank->GroupDef(name); group && group->loop) return;
    bank->PlayGroup(name, 1.0f);
}

void AudioControl::StopSound(const std::string& name) {
    if (SoundBank* bank = BankOrSay("StopSound " + name)) bank->StopGroup(name);
}

void AudioControl::StopAllSound() {
    if (SoundBank* bank = BankOrSay("StopAllSound")) bank->StopAll();
}

}  // namespace kp
