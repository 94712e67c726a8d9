// playroom: the instrument quiz: an instrument sounds and the child picks it among nine
// pictures; 27 instruments in three sets of nine, each set asked through before the next.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Routine.h"

namespace kp {

class Animator;
class AudioSource;
class GameObject;
class Image;
class ParticleSystem;
class Text;

class PlayGame4 : public Behaviour {
    KP_CLASS(PlayGame4)
public:
    static constexpr int kSets = 3;
    static constexpr int kPerSet = 9;
    static constexpr int kInstruments = kSets * kPerSet;
    static constexpr float kNextSeconds = 2.f;
    static constexpr float kExitSeconds = 0.6f;
    static constexpr const char* kAsking = "?????";
    static constexpr Color32 kAskingColour{255, 169, 90, 255};
    static constexpr Color32 kWrongColour{255, 255, 255, 255};
    static constexpr Color32 kRightColour{0, 255, 0, 255};

    std::vector<std::string> Instrucments;   // pictures, index = instrument
    std::vector<std::string> Resultsp;       // 0 wrong, 1 right
    std::vector<ClipPtr> SoundInstrucments;  // index = instrument
    std::vector<ClipPtr> Result_Sound;       // 0 wrong pick, 1 set complete
    std::vector<ClipPtr> NameInstSound;      // spoken names, index = instrument
    std::vector<Ref<Image>> Instrucment_Im;  // the nine answer pictures
    Ref<Image> Result_Im;
    Ref<AudioSource> Ad_Source;
    Ref<AudioSource> Result_Source;
    Ref<AudioSource> Instr_Source;
    Ref<Text> InstrucmentName;
    std::vector<std::string> IntrNames;  // index = instrument
    bool IsStart = false;                // a question is open
    int IntrTarget = 0;
    int IndexQuiz = 0;
    std::vector<int> ListInstruc;  // instruments of the set not found yet
    Ref<ParticleSystem> confetti;
    Ref<Animator> Dark;
    Ref<GameObject> Moregame, Mini_Game, MainMenu;
    // The start button, gone while the quiz runs and back when it closes; the plate under the
    // name line, shown while the line has a text.
    Ref<GameObject> Btn_start, NamePlate;

    void StartGame();
    void SelectAnswer(int index);
    void ReListen();
    void Next();
    void Previous();
    void Exit();
    void SetListIntrucment();
    void SetImageInstrucment();
    void SetInstrucmentTarget();
    void Set_Quiz();
    void CheckResult(bool state, int index);
    Routine NextQuiz(bool state);
    void Delay_Menu();

private:
    void ShowName(const std::string& text, Color32 colour);
    static void PlayOn(const Ref<AudioSource>& source, const std::vector<ClipPtr>& clips, int index);
};

}  // namespace kp
