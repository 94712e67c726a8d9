// shell: the grown-ups' choices, behind the parental gate: family mode (no interstitial is
// requested and every lock opens without a video) and a play-time limit after which a calm
// "time for a break" screen stays up until a grown-up passes the gate. Each choice is a stored
// setting of its own; a value that is not one of the choices reads as the default (off).
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class ParentsSettings {
public:
    static constexpr const char* kFamilyModeKey = "parents_family_mode";
    static constexpr const char* kPlayMinutesKey = "parents_play_minutes";
    static constexpr const char* kMusicOffKey = "parents_music_off";
    // The music (looping sound groups) switched off for good; effects and voices still play.
    static bool MusicOff();
    static void SetMusicOff(bool off);
    static bool FamilyMode();
    static void SetFamilyMode(bool on);
    // 0 (no limit), 15, 30 or 60.
    static int PlayMinutes();
    // False (and nothing stored) for a value that is not one of the choices.
    static bool SetPlayMinutes(int minutes);
};

// The parents' panel: opened through the gate by a small button on the menu.
class ParentsArea : public Behaviour {
    KP_CLASS(ParentsArea)
public:
    static RunStatic<Ref<ParentsArea>> Instance;
    Ref<GameObject> panel;
    Ref<GameObject> familyText;  // says what the family mode does now
    Ref<GameObject> timeText;    // says the play-time limit now
    Ref<GameObject> musicText;   // says whether the music plays

    // The menu's button: the gate, then the panel.
    void Open_parents();
    void Show();
    void Hide();
    void Family_mode(int on);
    void Play_minutes(int minutes);
    void Music(int on);

    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();
};

// Counts play time (real time, pauses included) and shows the break screen at the limit.
class PlayTimeLimit : public Behaviour {
    KP_CLASS(PlayTimeLimit)
public:
    static RunStatic<Ref<PlayTimeLimit>> Instance;
    Ref<GameObject> breakScreen;
    std::string sound = "break_chime";
    int limitMinutes = 0;  // read from the stored setting once, then as the parents change it
    float played = 0.f;    // seconds since the start or the last grown-up's release

    // The break screen's button: a grown-up passes the gate and play goes on, counted afresh.
    void Grown_up();
    bool breakShown() const { return breakScreen && breakScreen->activeSelf(); }

    void Awake() override;
    void Update() override;
};

}  // namespace kp
