/*
 * Keeps the grown-ups' choices in Prefs and applies them. ParentsSettings checks every value it
 * reads, so the rest of the code sees only listed choices. ParentsArea's handlers store a choice
 * through it and then call Refresh, which rebuilds the panel's texts from the stored values.
 * PlayTimeLimit counts against its own copy of the limit, loaded in Awake and updated by
 * Play_minutes. Both components go through ParentalGate, one to open the panel and the other to
 * end a break.
 */
#include "shell/ParentsArea.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/AudioControl.h"
#include "shell/ParentalGate.h"

namespace kp {

namespace {

bool IsPlayChoice(int minutes) { return minutes == 0 || minutes == 15 || minutes == 30 || minutes == 60; }

void SetText(GameObject* g, const std::string& text) {
    if (Text* t = g ? g->GetComponent<Text>() : nullptr) t->text = text;
}

}  // namespace

bool ParentsSettings::FamilyMode() {
    const int v = Prefs::GetInt(kFamilyModeKey, 0);
    // A stored 2, for instance, is logged and read as off; the stored value itself is left as it
    // is.
    if (v == 0 || v == 1) return v == 1;
    Debug::Log(std::string(kFamilyModeKey) + " holds " + std::to_string(v) + ", not 0 or 1: family mode off");
    return false;
}

void ParentsSettings::SetFamilyMode(bool on) { Prefs::SetInt(kFamilyModeKey, on ? 1 : 0); }

bool ParentsSettings::MusicOff() {
    const int v = Prefs::GetInt(kMusicOffKey, 0);
    if (v == 0 || v == 1) return v == 1;
    Debug::Log(std::string(kMusicOffKey) + " holds " + std::to_string(v) + ", not 0 or 1: music on");
    return false;
}

void ParentsSettings::SetMusicOff(bool off) { Prefs::SetInt(kMusicOffKey, off ? 1 : 0); }

int ParentsSettings::PlayMinutes() {
    const int v = Prefs::GetInt(kPlayMinutesKey, 0);
    // A stored 20 reads as 0, no limit, rather than being rounded to a neighbouring choice.
    if (IsPlayChoice(v)) return v;
    Debug::Log(std::string(kPlayMinutesKey) + " holds " + std::to_string(v) + ", not 0, 15, 30 or 60: no limit");
    return 0;
}

bool ParentsSettings::SetPlayMinutes(int minutes) {
    if (!IsPlayChoice(minutes)) return false;
    Prefs::SetInt(kPlayMinutesKey, minutes);
    return true;
}

RunStatic<Ref<ParentsArea>> ParentsArea::Instance;

const ClassInfo& ParentsArea::StaticClass() {
    using P = ParentsArea;
    static const ClassInfo info("ParentsArea", {KP_OP(P, Open_parents), KP_OP(P, Show), KP_OP(P, Hide),
                                                KP_OP(P, Family_mode), KP_OP(P, Play_minutes), KP_OP(P, Music)});
    return info;
}

void ParentsArea::Awake() {
    // The first live panel keeps Instance; OnDestroy clears it only for that same object.
    if (ParentsArea* live = Instance.get().get(); live && live != this) return;
    Instance = Ref<ParentsArea>(this);
}

void ParentsArea::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<ParentsArea>();
}

void ParentsArea::Open_parents() {
    // The gate may be passed much later, so the callback holds a Ref and does nothing if this
    // object has gone by then.
    Ref<ParentsArea> self(this);
    ParentalGate::Ask("the parents' area", [self] {
        if (self) self->Show();
    });
}

void ParentsArea::Show() {
    // The texts are rebuilt before the panel appears, so it opens with the current settings.
    Refresh();
    if (panel) panel->SetActive(true);
}

void ParentsArea::Hide() {
    if (panel) panel->SetActive(false);
}

void ParentsArea::Family_mode(int on) {
    // Any non-zero argument counts as on and is stored as 1.
    ParentsSettings::SetFamilyMode(on != 0);
    Debug::Log(on ? "family mode on: no interstitials, every lock open" : "family mode off");
    Refresh();
}

void ParentsArea::Play_minutes(int minutes) {
    // A refused value changes neither the stored setting nor the running limit, and the texts stay
    // as they were.
    if (!ParentsSettings::SetPlayMinutes(minutes)) {
        Debug::Log("ParentsArea: " + std::to_string(minutes) + " minutes is not a choice");
        return;
    }
    Debug::Log(minutes ? "play time limit " + std::to_string(minutes) + " minutes" : "play time limit off");
    // The counter does not reread the setting, so the new limit is handed over here. Time already
    // played still counts: after 20 minutes, choosing 15 brings the break at the next Update.
    if (PlayTimeLimit* limit = PlayTimeLimit::Instance.get().get()) limit->limitMinutes = minutes;
    Refresh();
}

void ParentsArea::Music(int on) {
    // The argument says whether music is on, while the setting records that it is off, hence the
    // inversion.
    ParentsSettings::SetMusicOff(on == 0);
    Debug::Log(on ? "music on" : "music off");
    // The music already playing stops now; it stays off from here on.
    if (on == 0)
        if (SoundBank* bank = AudioControl::Bank()) bank->StopGroup("menu1");
    Refresh();
}

void ParentsArea::Refresh() {
    SetText(musicText.get(), ParentsSettings::MusicOff() ? "Music is off (sounds still play)" : "Music is on");
    SetText(familyText.get(), ParentsSettings::FamilyMode() ? "Family mode is on: no ads, every game open"
                                                            : "Family mode is off: ads as usual");
    const int minutes = ParentsSettings::PlayMinutes();
    SetText(timeText.get(),
            minutes ? "A break after " + std::to_string(minutes) + " minutes of play" : "No play-time limit");
}

RunStatic<Ref<PlayTimeLimit>> PlayTimeLimit::Instance;

// The latest one to wake takes Instance, and it starts from the stored limit.
void PlayTimeLimit::Awake() {
    Instance = Ref<PlayTimeLimit>(this);
    limitMinutes = ParentsSettings::PlayMinutes();
}

const ClassInfo& PlayTimeLimit::StaticClass() {
    static const ClassInfo info("PlayTimeLimit", {KP_OP(PlayTimeLimit, Grown_up)});
    return info;
}

void PlayTimeLimit::Update() {
    // The screen's active state is the break state: while it is up, time is not counted and the
    // chime is not repeated.
    if (breakShown()) return;
    played += Time::unscaledDeltaTime();
    // The limit is in minutes and played in seconds, so 15 means 900. With a limit of 0 the time
    // still adds up, but no break follows.
    if (limitMinutes <= 0 || played < static_cast<float>(limitMinutes) * 60.f) return;
    Debug::Log("time for a break");
    if (breakScreen) breakScreen->SetActive(true);
    if (AudioControl* audio = AudioControl::Instance.get().get(); audio && !sound.empty()) audio->OpenSound(sound);
}

void PlayTimeLimit::Grown_up() {
    Ref<PlayTimeLimit> self(this);
    ParentalGate::Ask("the end of the break", [self] {
        if (!self) return;
        // Without this reset, the next Update would find the limit still exceeded and bring the
        // screen straight back.
        self->played = 0.f;
        if (self->breakScreen) self->breakScreen->SetActive(false);
        Debug::Log("break over");
    });
}

}  // namespace kp
