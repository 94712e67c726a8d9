/*
 * Runs a spelling game: it shows a word's picture, deals its letters out over buttons in random
 * order and accepts them only in the order of the word. Loading takes the word at the topic's
 * stored index, splits it into letters and shuffles them. The last right letter starts a delayed
 * win, which opens the win panel and moves the stored index on, so the next load finds the
 * following word. Leaving or reloading during that delay settles the win first, and the finished
 * word still counts.
 */
#include "minigames/english/GamePlay_English.h"

#include <algorithm>
#include <numeric>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/english/Lean_English.h"
#include "shell/AdManager.h"

namespace kp {
namespace {

Lean_English* Topics() { return Lean_English::Instance.get().get(); }

// The -1 given without a live Lean_English fails IsTopic, so callers treat it as no topic chosen.
int ChosenTopic() {
    const Lean_English* english = Topics();
    return english ? english->count_select : -1;
}

bool IsTopic(int topic) { return topic >= 0 && topic < Lean_English::kTopicCount; }

void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Gives null both past the end and for an empty reference, so lists of different lengths can be
// walked with one index.
template <class T>
T* At(const std::vector<Ref<T>>& items, std::size_t i) {
    return i < items.size() ? items[i].get() : nullptr;
}

}  // namespace

const ClassInfo& GamePlay_English::StaticClass() {
    using G = GamePlay_English;
    static const ClassInfo info("GamePlay_English", {
                                                        KP_OP(G, Load_data),
                                                        KP_OP(G, Cut_text),
                                                        KP_OP(G, Show_Txt),
                                                        KP_OP(G, Click_btntext),
                                                        KP_OP(G, Btn_sound),
                                                        KP_OP(G, Win),
                                                        KP_OP(G, Next_win),
                                                        KP_OP(G, Back_menu),
                                                    });
    return info;
}

void GamePlay_English::Awake() {
    audio = Ref<AudioSource>(GetComponent<AudioSource>());
    for (int topic = 0; topic < Lean_English::kTopicCount; ++topic) {
        const char* key = Lean_English::ProgressKey(topic);
        // Only a missing key is set to 0; progress from an earlier run is kept.
        if (!Prefs::HasKey(key)) Prefs::SetInt(key, 0);
    }
}

void GamePlay_English::OnEnable() { Load_data(); }

std::vector<std::string> GamePlay_English::Letters(std::string_view word) {
    std::vector<std::string> letters;
    for (const char c : word) {
        // A UTF-8 continuation byte belongs to the letter before it.
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        // "é" is the bytes C3 A9: C3 starts a letter and A9 joins it, so both share one tile. A
        // continuation byte at the very start becomes its own entry, as there is no letter to
        // join.
        if (continuation && !letters.empty())
            letters.back() += c;
        else
            letters.emplace_back(1, c);
    }
    return letters;
}

int GamePlay_English::WordIndex(int topic, std::size_t words) {
    const char* key = Lean_English::ProgressKey(topic);
    const int stored = Prefs::GetInt(key);
    // An empty topic counts as having one word here, so a stored 0 is accepted without a log or a
    // rewrite. With five words, a stored 5 is out of range and goes back to 0.
    if (stored >= 0 && static_cast<std::size_t>(stored) < std::max<std::size_t>(words, 1)) return stored;
    Debug::Log(std::string("GamePlay_English: stored ") + key + " = " + std::to_string(stored) + " is outside its " +
               std::to_string(words) + " words; the topic starts again at word 0");
    Prefs::SetInt(key, 0);
    return 0;
}

void GamePlay_English::NextWord(int topic) {
    const Lean_English* english = Topics();
    const auto* words = english ? english->Words(topic) : nullptr;
    if (!words) return;
    const int next = WordIndex(topic, words->size()) + 1;
    // Wraps after the last word: with five words, index 4 gives 5, which is stored as 0.
    Prefs::SetInt(Lean_English::ProgressKey(topic), static_cast<std::size_t>(next) >= words->size() ? 0 : next);
}

void GamePlay_English::Load_data() {
    // Must come before the index is read: a win still waiting moves the index on, and otherwise
    // the finished word would load again.
    SettlePendingWin();
    for (const Ref<Text>& letter : txt_img)
        if (letter) letter->color = kLetterToFind;
    count = 0;
    const int topic = ChosenTopic();
    const Lean_English* english = Topics();
    const auto* words = english ? english->Words(topic) : nullptr;
    if (!words) {
        // Not a topic: the picture and the letters of the last word stay, and they count for none.
        wordTopic_ = -1;
    } else if (words->empty()) {
        Debug::Log("GamePlay_English: topic " + std::to_string(topic) + " has no words");
        word_ = {};
        wordTopic_ = topic;
        if (img) img->sprite.clear();
        // With no letters, Show_Txt hides all the buttons and places, and a press finds nothing
        // left to spell.
        Cut_text("");
    } else {
        word_ = (*words)[static_cast<std::size_t>(WordIndex(topic, words->size()))];
        wordTopic_ = topic;
        if (img) img->sprite = word_.img;
        Cut_text(word_.name);
    }
    // Runs without a topic as well, reshuffling the letters still in list_txt and showing their
    // buttons again.
    Show_Txt();
}

void GamePlay_English::Cut_text(std::string name) {
    list_txt = Letters(name);
    list_txtrandom.assign(list_txt.size(), std::string());
}

void GamePlay_English::Show_Txt() {
    const std::size_t n = list_txt.size();
    list_txtrandom.assign(n, std::string());
    number.resize(n);
    // Holds the letter positions not yet dealt, so each is used once. For "cat" it starts as 0, 1,
    // 2; drawing r = 1 deals "a" and leaves 0, 2, and r = 1 again then deals "t".
    std::iota(number.begin(), number.end(), 0);
    for (std::size_t i = 0; i < n; ++i) {
        const auto r = static_cast<std::size_t>(Random::Range(0, static_cast<int>(number.size())));
        list_txtrandom[i] = list_txt[static_cast<std::size_t>(number[r])];
        number.erase(number.begin() + static_cast<std::ptrdiff_t>(r));
    }
    if (n > btn.size() || n > txt_btn.size() || n > txt_img.size())
        Debug::Log("GamePlay_English: a word of " + std::to_string(n) + " letters is longer than the letter buttons");
    // The places get the letters in word order and the buttons get the shuffled ones.
    for (std::size_t i = 0; i < n; ++i) {
        if (Text* place = At(txt_img, i)) place->text = list_txt[i];
        if (Text* letter = At(txt_btn, i)) letter->text = list_txtrandom[i];
    }
    // Goes past the word's length to hide what a longer word left showing, and brings back buttons
    // hidden by right presses.
    for (std::size_t i = 0; i < std::max(btn.size(), txt_img.size()); ++i) {
        if (i < btn.size()) SetShown(btn[i], i < n);
        if (Text* place = At(txt_img, i)) place->gameObject()->SetActive(i < n);
    }
}

void GamePlay_English::Click_btntext(int id) {
    GameObject* button =
        id >= 0 && static_cast<std::size_t>(id) < btn.size() ? btn[static_cast<std::size_t>(id)].get() : nullptr;
    if (!button) {
        Debug::Log("GamePlay_English: no letter button " + std::to_string(id));
        return;
    }
    const auto n = static_cast<std::int32_t>(list_txt.size());
    // A hidden button was used already (or belongs to no letter); the word may be complete.
    if (!button->activeSelf() || count >= n) return;
    const Text* letter = button->GetComponentInChildren<Text>(true);
    // Compares the text and not the button's position, so either "p" button will do for the first
    // "p" of "apple".
    if (!letter || letter->text != list_txt[static_cast<std::size_t>(count)]) {
        PlayOnce(click_false);
        return;
    }
    // Hiding the button also marks it as used, which the activeSelf test above relies on.
    button->SetActive(false);
    if (Text* place = At(txt_img, static_cast<std::size_t>(count))) place->color = kLetterFound;
    ++count;
    PlayOnce(click_true);
    if (count < n) return;
    Btn_sound();
    if (star) star->Play(kStarState);
    // From here count equals the word's length, so further presses are ignored until a new load
    // resets it.
    Invoke("Win", kWinDelay);
}

void GamePlay_English::Btn_sound() {
    if (!IsTopic(ChosenTopic())) {
        Debug::Log("GamePlay_English: no topic chosen (count_select " + std::to_string(ChosenTopic()) +
                   "); no word to say");
        return;
    }
    PlayOnce(word_.audio);
}

void GamePlay_English::Win() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(kWinPlacement);
    SetShown(pn_win, true);
    // Advances the topic the word came from, since the chosen topic may have changed since it was
    // loaded.
    if (IsTopic(ChosenTopic()) && IsTopic(wordTopic_)) NextWord(wordTopic_);
}

// Does the progress part of a waiting Win without its ad and panel. Cancelling the call keeps the
// same win from advancing the index twice.
void GamePlay_English::SettlePendingWin() {
    if (!IsInvoking("Win")) return;
    CancelInvoke("Win");
    if (IsTopic(ChosenTopic()) && IsTopic(wordTopic_)) NextWord(wordTopic_);
}

void GamePlay_English::Next_win() {
    SetShown(pn_win, false);
    // Win has already moved the index on, so this loads the following word.
    Load_data();
}

void GamePlay_English::Back_menu() {
    // Settled while the topic is still chosen and before the game is hidden, so leaving early does
    // not lose the finished word.
    SettlePendingWin();
    if (Lean_English* english = Topics()) {
        SetShown(english->menu, true);
        SetShown(english->gplay, false);
    }
    SetShown(pn_win, false);
}

void GamePlay_English::PlayOnce(const ClipPtr& clip) {
    if (!clip) {
        Debug::Log("GamePlay_English: no clip to play");
        return;
    }
    if (AudioSource* source = audio.get()) source->PlayOneShot(clip);
}

}  // namespace kp
