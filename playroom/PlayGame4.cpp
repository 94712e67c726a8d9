/*
 * Asks for instruments by sound, one set at a time, and judges the picture picked. An instrument's
 * number is its position plus kPerSet times IndexQuiz, and that number indexes the pictures,
 * sounds and names alike. ListInstruc holds what is still to be found: a right pick shrinks it,
 * and an empty list leads to the next set. IsStart gates picks and replays; it closes on a right
 * pick and opens again when NextQuiz resumes after its wait.
 */
#include "playroom/PlayGame4.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kp {
namespace {

// Returns a pointer into the list, or null when the index is out of range. The pointer holds only
// until the list is changed.
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

}  // namespace

const ClassInfo& PlayGame4::StaticClass() {
    static const ClassInfo info("PlayGame4", {
                                                 KP_OP(PlayGame4, StartGame),
                                                 KP_OP(PlayGame4, SelectAnswer),
                                                 KP_OP(PlayGame4, ReListen),
                                                 KP_OP(PlayGame4, Next),
                                                 KP_OP(PlayGame4, Previous),
                                                 KP_OP(PlayGame4, Exit),
                                                 KP_OP(PlayGame4, SetListIntrucment),
                                                 KP_OP(PlayGame4, SetImageInstrucment),
                                                 KP_OP(PlayGame4, SetInstrucmentTarget),
                                                 KP_OP(PlayGame4, Set_Quiz),
                                                 KP_OP(PlayGame4, CheckResult),
                                                 KP_OP(PlayGame4, NextQuiz),
                                                 KP_OP(PlayGame4, Delay_Menu),
                                             });
    return info;
}

// An empty text also hides the plate. Without a name line the plate is left as it is.
void PlayGame4::ShowName(const std::string& text, Color32 colour) {
    if (!InstrucmentName) return;
    InstrucmentName->text = text;
    InstrucmentName->color = colour;
    if (NamePlate) NamePlate->SetActive(!text.empty());
}

// A missing clip is logged and leaves the source untouched, so whatever it was playing goes on.
void PlayGame4::PlayOn(const Ref<AudioSource>& source, const std::vector<ClipPtr>& clips, int index) {
    if (!source) return;
    const ClipPtr* clip = At(clips, index);
    if (!clip) {
        Debug::Log("PlayGame4: no clip " + std::to_string(index));
        return;
    }
    source->clip = *clip;
    source->Play();
}

// IsStart has to be set first, because the question's sound goes through ReListen, which is silent
// while it is false. The list must be filled before a target is drawn from it. IndexQuiz is kept,
// so a set chosen earlier with Next or Previous is the one that starts.
void PlayGame4::StartGame() {
    IsStart = true;
    if (Btn_start) Btn_start->SetActive(false);
    SetListIntrucment();
    SetInstrucmentTarget();
    ShowName(kAsking, kAskingColour);
}

void PlayGame4::SetListIntrucment() {
    // The index is clamped before use, so the list holds valid instrument numbers: set 1 gives 9
    // to 17.
    IndexQuiz = std::clamp(IndexQuiz, 0, kSets - 1);
    ListInstruc.clear();
    for (int p = 0; p < kPerSet; ++p) ListInstruc.push_back(IndexQuiz * kPerSet + p);
    SetImageInstrucment();
}

// A position without a matching picture keeps the sprite it had.
void PlayGame4::SetImageInstrucment() {
    for (int p = 0; p < static_cast<int>(Instrucment_Im.size()); ++p) {
        const std::string* picture = At(Instrucments, p + kPerSet * IndexQuiz);
        if (Instrucment_Im[p] && picture) Instrucment_Im[p]->sprite = *picture;
    }
}

// Hides the last answer's mark, draws a target and loads its sound. A target without a sound gets
// a null clip, so the previous question's sound is not heard again.
void PlayGame4::SetInstrucmentTarget() {
    if (Result_Im) Result_Im->gameObject()->SetActive(false);
    Set_Quiz();
    if (Ad_Source) {
        const ClipPtr* clip = At(SoundInstrucments, IntrTarget);
        Ad_Source->clip = clip ? *clip : nullptr;
    }
    ReListen();
}

// Drawing from the remaining list keeps an instrument already found from being asked again in this
// pass of the set. With an empty list the old target stays.
void PlayGame4::Set_Quiz() {
    if (ListInstruc.empty()) {
        Debug::Log("PlayGame4: no instrument left to ask");
        return;
    }
    IntrTarget = ListInstruc[Random::Range(0, static_cast<int>(ListInstruc.size()))];
}

void PlayGame4::ReListen() {
    if (IsStart && Ad_Source) Ad_Source->Play();
}

void PlayGame4::SelectAnswer(int index) {
    if (!IsStart) return;
    if (index < 0 || index >= kPerSet) {
        Debug::Log("PlayGame4: no answer position " + std::to_string(index));
        return;
    }
    // Turns the picture's position into an instrument number: position 4 in set 2 is 4 + 9 * 2 =
    // 22.
    const int picked = index + kPerSet * IndexQuiz;
    const std::string* found = At(IntrNames, picked);
    const std::string name = found ? *found : std::string();
    // A wrong pick leaves IsStart and the target alone, so the child can try again at once; the
    // name shown is that of the picked picture.
    if (picked != IntrTarget) {
        CheckResult(false, index);
        ShowName(name, kWrongColour);
        return;
    }
    // Closed before the wait in NextQuiz, so further taps on the pictures are ignored until the
    // next question.
    IsStart = false;
    CheckResult(true, index);
    std::erase(ListInstruc, IntrTarget);
    if (Ad_Source) Ad_Source->Stop();
    ShowName(name, kRightColour);
    if (!ListInstruc.empty()) {
        StartCoroutine(NextQuiz(false));
        return;
    }
    // The set is complete. The closing sound goes to Result_Source because CheckResult has just
    // started the spoken name on Instr_Source.
    if (confetti) confetti->Play();
    StartCoroutine(NextQuiz(true));
    PlayOn(Result_Source, Result_Sound, 1);
}

// Puts the mark over the picked picture, then speaks the instrument's name for a right pick or
// plays the wrong sound. If index has no picture, the mark stays where it was.
void PlayGame4::CheckResult(bool state, int index) {
    if (Result_Im) {
        GameObject* mark = Result_Im->gameObject();
        mark->SetActive(true);
        if (const Ref<Image>* answer = At(Instrucment_Im, index); answer && *answer)
            mark->transform()->SetPosition((*answer)->transform()->position());
        if (const std::string* sprite = At(Resultsp, state ? 1 : 0)) Result_Im->sprite = *sprite;
    }
    if (state)
        PlayOn(Instr_Source, NameInstSound, IntrTarget);
    else
        PlayOn(Result_Source, Result_Sound, 0);
}

// With state true it moves on to the next set, going from set 2 back to 0, and refills the list
// before a target is drawn.
Routine PlayGame4::NextQuiz(bool state) {
    co_await Wait(kNextSeconds);
    IsStart = true;
    ShowName(kAsking, kAskingColour);
    if (state) {
        IndexQuiz = IndexQuiz + 1 > kSets - 1 ? 0 : IndexQuiz + 1;
        SetListIntrucment();
    }
    SetInstrucmentTarget();
}

// Leaves the rest of the current set unasked. Before StartGame this changes the pictures and
// target but makes no sound, since IsStart is false.
void PlayGame4::Next() {
    IndexQuiz = IndexQuiz >= kSets - 1 ? 0 : IndexQuiz + 1;
    SetListIntrucment();
    SetInstrucmentTarget();
}

void PlayGame4::Previous() {
    IndexQuiz = IndexQuiz <= 0 ? kSets - 1 : IndexQuiz - 1;
    SetListIntrucment();
    SetInstrucmentTarget();
}

// Closes the question at once but leaves the object active for kExitSeconds, giving the Dark
// animation time to play before Delay_Menu switches the screens.
void PlayGame4::Exit() {
    IsStart = false;
    ShowName("", kAskingColour);
    if (Result_Im) Result_Im->gameObject()->SetActive(false);
    if (Dark) Dark->Play("TranScene");
    Invoke("Delay_Menu", kExitSeconds);
}

void PlayGame4::Delay_Menu() {
    if (Moregame) Moregame->SetActive(true);
    if (Btn_start) Btn_start->SetActive(true);
    gameObject()->SetActive(false);
    if (Mini_Game) Mini_Game->SetActive(true);
    if (MainMenu) MainMenu->SetActive(true);
}

}  // namespace kp
