// english: the word game: the picture of a word of the chosen topic, the word in pale letters
// and one button per letter in shuffled order; the letters tapped in order spell the word.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "minigames/english/Data_LearnEnglish.h"

namespace kp {

class Animator;
class AudioSource;
class Image;
class Text;

class GamePlay_English : public Behaviour {
    KP_CLASS(GamePlay_English)
public:
    static constexpr Color32 kLetterToFind{250, 171, 221, 255};
    static constexpr Color32 kLetterFound{255, 0, 149, 255};
    static constexpr float kWinDelay = 2.f;
    static constexpr int kWinPlacement = 9;
    static constexpr const char* kStarState = "star_win";

    Ref<AudioSource> audio;  // taken from this object when created
    Ref<Image> img;
    std::vector<Ref<Text>> txt_img;  // the word row, one text per letter position
    std::vector<Ref<Text>> txt_btn;  // the letter on each button
    std::vector<Ref<GameObject>> btn;
    std::vector<std::string> list_txt;        // the word's letters in order
    std::vector<std::string> list_txtrandom;  // the same letters shuffled
    ClipPtr click_true;
    ClipPtr click_false;
    std::vector<int> number;  // the shuffle's scratch list of letter indices
    Ref<GameObject> pn_win;
    Ref<Animator> star;
    std::int32_t count = 0;  // letters found so far

    // The letters of a word, one UTF-8 character each.
    static std::vector<std::string> Letters(std::string_view word);

    // Sets up the current word of the chosen topic.
    void Load_data();
    void Cut_text(std::string name);
    void Show_Txt();
    void Click_btntext(int id);
    void Btn_sound();
    void Win();
    void Next_win();
    void Back_menu();

    void Awake() override;
    void OnEnable() override;

private:
    void PlayOnce(const ClipPtr& clip);
    // The stored index of a topic's current word, put back to 0 (and stored) when the list
    // does not reach it.
    static int WordIndex(int topic, std::size_t words);
    // Moves a topic on to its next word, back to the first after the last.
    static void NextWord(int topic);
    // A word finished but not yet counted (its win still pending) is counted now, with no panel.
    void SettlePendingWin();

    Data_LearnEnglish word_;  // the word on screen
    int wordTopic_ = -1;      // its topic; -1 when the letters are not a topic's word
};

}  // namespace kp
