/*
 * Builds the minigame's object tree in code: a holder, below it a root with the canvas and
 * Lean_English, and below that the background, the topic menu, the word screen and two panels.
 * Buttons name their handler as a string and carry a target object: the root for the menu and the
 * panels, gplay for the word screen. The word lists are filled before the start record, which
 * takes its flag counts from them. A later opening activates the live root again instead of
 * building another.
 */
#include "minigames/english/scene/EnglishScene.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "kit/Sounds.h"
#include "kit/StagePieces.h"
#include "kit/UiPieces.h"
#include "minigames/english/GamePlay_English.h"
#include "minigames/english/Lean_English.h"

namespace kp::englishscene {

using namespace kit;

namespace {

// ---- the topic menu
constexpr std::array<Vector2, Lean_English::kTopicCount> kTopicPlaces{
    {{-300, 115}, {0, 115}, {300, 115}, {-150, -165}, {150, -165}}};
// Columns 300 apart with buttons 240 wide leave gaps of 60.
constexpr Vector2 kTopicSize{240, 240};
// Measured from the topic button's centre: the lock reaches 84 + 42 = 126, just past the button's
// edge at 120, so it sits on the corner.
constexpr Vector2 kLockAt{84, 84};
constexpr Vector2 kLockSize{84, 84};
constexpr Vector2 kBackAt{-570, 300};
constexpr Vector2 kBackSize{100, 100};
constexpr Vector2 kFullAdsAt{555, 285};
constexpr Vector2 kFullAdsSize{130, 130};
// Topics 0 and 1 are open from the start; a rewarded video opens the others for good.
const std::vector<bool> kStartUnlocked{true, true, false, false, false};

// ---- the word screen
constexpr Vector2 kPictureAt{0, 175};
constexpr Vector2 kPictureSize{240, 240};
constexpr Vector2 kSoundAt{330, 175};
constexpr Vector2 kSoundSize{110, 110};
constexpr float kWordY = -75.f;
constexpr Vector2 kPlateSize{1120, 150};
// Eight places with seven gaps take 8 * 120 + 7 * 12 = 1044, which fits the plate's 1120. Raising
// kLetterPlaces to nine would need 1176 and overrun it.
constexpr Vector2 kPlaceSize{120, 140};
constexpr float kPlaceFont = 110.f;
constexpr float kPlaceSpacing = 12.f;
constexpr float kKeysY = -248.f;
constexpr Vector2 kKeySize{120, 120};
constexpr float kKeyFont = 84.f;
// A full row of eight keys takes 8 * 120 + 7 * 18 = 1086.
constexpr float kKeySpacing = 18.f;
constexpr Color32 kKeyLetter{106, 27, 154, 255};
// The star ring around the picture: an ellipse clear of the picture, the sound button, the word
// row and the top edge, with no star straight above or below the picture.
constexpr int kStars = 8;
constexpr Vector2 kStarRing{240, 136};
constexpr float kStarBob = 12.f;
constexpr Vector2 kStarSize{64, 64};
// The win panel's buttons, below its card.
constexpr Vector2 kNextAt{120, -255};
constexpr Vector2 kHomeAt{-120, -255};
constexpr Vector2 kPanelButtonSize{110, 110};
// The unlock and no-video panels.
constexpr Vector2 kPanelSize{640, 440};
constexpr Vector2 kPanelYesAt{120, -130};
constexpr Vector2 kPanelNoAt{-120, -130};

// Stops a picture or text from catching presses, so that they reach the button beneath it. Objects
// without a Graphic pass through unchanged, and the argument is returned so the call can wrap a
// builder.
GameObject* Quiet(GameObject* g) {
    if (auto* graphic = g->GetComponent<Graphic>()) graphic->raycastTarget = false;
    return g;
}

// The star ring fades in, bobs and fades out; the rest of the time it is invisible.
std::shared_ptr<AnimatorController> StarController() {
    auto c = std::make_shared<AnimatorController>("english_star");
    // The single key at 0 keeps the ring invisible for as long as this state runs.
    c->AddState("idle", 1.f, true).Curve(AnimatedProperty::Alpha, {{0.f, 0.f}});
    // The curves share the 1.8 s length: the stars are fully shown from 0.2 to 1.4 s and highest
    // at 0.9 s, and the height returns to 0 at the end so that a replay starts without a jump.
    c->AddState(GamePlay_English::kStarState, 1.8f)
        .Curve(AnimatedProperty::Alpha, {{0.f, 0.f}, {0.2f, 1.f}, {1.4f, 1.f}, {1.8f, 0.f}})
        .Curve(AnimatedProperty::PositionY, {{0.f, 0.f}, {0.9f, kStarBob}, {1.8f, 0.f}});
    c->AddTransition(GamePlay_English::kStarState, "idle").ExitTime();
    return c;
}

void BuildTopicMenu(World& w, GameObject* root, Lean_English& english) {
    GameObject* menu =
        Element(w, "menu", root->transform(), {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    english.menu = menu;
    BackKeyPresses(Pressable(w, "Btn_back", menu->transform(), "button_back", kBackAt, kBackSize, root, "Back"));
    Pressable(w, "Btn_fullads", menu->transform(), "button_ad", kFullAdsAt, kFullAdsSize, root, "reward_fullads");
    // Locks are appended in topic order because Load_data pairs btn_lock[i] with is_unlock[i]. The
    // same i is handed to Btn_Topic as its argument.
    for (int i = 0; i < Lean_English::kTopicCount; ++i) {
        const std::string n = std::to_string(i);
        GameObject* topic = Pressable(w, "Btn_Topic" + n, menu->transform(), "english_topic" + n,
                                      kTopicPlaces[static_cast<std::size_t>(i)], kTopicSize, root, "Btn_Topic", {i});
        // A press on the lock is a press on its topic.
        english.btn_lock.emplace_back(
            Quiet(ImageElement(w, "btn_lock" + n, topic->transform(), "lock", kLockAt, kLockSize)));
    }
}

GameObject* BuildWordRow(World& w, GameObject* gplay, GamePlay_English& game) {
    // The plate is a sibling of the row, not a child, so the RowLayout has only letter places to
    // arrange.
    ImageElement(w, "word_plate", gplay->transform(), "english_word_plate", {0, kWordY}, kPlateSize);
    GameObject* row = Element(w, "word", gplay->transform(), {0, kWordY}, kPlateSize);
    row->AddComponent<RowLayout>()->spacing = kPlaceSpacing;
    // All eight places are made up front and left empty; no more are added here for a longer word.
    for (int i = 0; i < kLetterPlaces; ++i) {
        GameObject* place =
            Quiet(TextElement(w, "txt_img" + std::to_string(i), row->transform(), "", {0, 0}, kPlaceSize, kPlaceFont));
        auto* letter = place->GetComponent<Text>();
        letter->color = GamePlay_English::kLetterToFind;
        letter->bold = true;
        game.txt_img.emplace_back(letter);
    }
    return row;
}

void BuildKeys(World& w, GameObject* gplay, GameObject* wordRow, GamePlay_English& game) {
    GameObject* keys = Element(w, "keys", gplay->transform(), {0, kKeysY}, {Canvas::kReferenceWidth, kKeySize.y});
    auto* layout = keys->AddComponent<RowLayout>();
    layout->spacing = kKeySpacing;
    layout->countFrom = wordRow;  // a used key leaves a gap, so no key moves under a finger
    // Key i sends i to Click_btntext and is stored at index i of both btn and txt_btn, so the
    // three have to stay in step.
    for (int i = 0; i < kLetterPlaces; ++i) {
        const std::string n = std::to_string(i);
        GameObject* key =
            Pressable(w, "btn" + n, keys->transform(), "english_key", {0, 0}, kKeySize, gplay, "Click_btntext", {i});
        GameObject* label = Quiet(TextElement(w, "txt_btn" + n, key->transform(), "", {0, 0}, kKeySize, kKeyFont));
        auto* letter = label->GetComponent<Text>();
        letter->color = kKeyLetter;
        letter->bold = true;
        key->SetActive(false);  // each word shows as many keys as it has letters, in a row
        game.btn.emplace_back(key);
        game.txt_btn.emplace_back(letter);
    }
}

void BuildStars(World& w, GameObject* gplay, GamePlay_English& game) {
    // The size covers the ellipse plus half a star on each side: 2 * 240 + 64 = 544 wide and 2 *
    // 136 + 64 = 336 high.
    GameObject* ring = Element(w, "star", gplay->transform(), kPictureAt,
                               {2 * kStarRing.x + kStarSize.x, 2 * kStarRing.y + kStarSize.y});
    // The ring lies over the picture area even while invisible, so it must let presses through.
    ring->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    for (int i = 0; i < kStars; ++i) {
        // The half step turns the ring by 22.5 degrees: star 0 lands near (222, 52) and the others
        // follow every 45 degrees, which skips 90 and 270, the points straight above and below.
        const float a = 2.f * Mathf::PI * (static_cast<float>(i) + 0.5f) / kStars;
        ImageElement(w, "star" + std::to_string(i), ring->transform(), "english_star",
                     {kStarRing.x * std::cos(a), kStarRing.y * std::sin(a)}, kStarSize);
    }
    auto* animator = ring->AddComponent<Animator>();
    animator->controller = StarController();
    game.star = animator;
}

void BuildWordScreen(World& w, GameObject* root, Lean_English& english) {
    GameObject* gplay =
        Element(w, "gplay", root->transform(), {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    english.gplay = gplay;
    // The audio source has to exist before GamePlay_English is added, as that component takes its
    // source from this object when created.
    QuietSource(gplay);
    auto* game = gplay->AddComponent<GamePlay_English>();
    game->click_true = BakedClip("letter_right");
    game->click_false = BakedClip("letter_wrong");
    BackKeyPresses(
        Pressable(w, "Btn_back_menu", gplay->transform(), "button_back", kBackAt, kBackSize, gplay, "Back_menu"));
    // Built without a picture name, since the picture depends on the current word.
    game->img = ImageElement(w, "img", gplay->transform(), "", kPictureAt, kPictureSize)->GetComponent<Image>();
    Pressable(w, "Btn_sound", gplay->transform(), "button_sound_on", kSoundAt, kSoundSize, gplay, "Btn_sound");
    // The row comes first because the key layout counts from it.
    GameObject* wordRow = BuildWordRow(w, gplay, *game);
    BuildKeys(w, gplay, wordRow, *game);
    BuildStars(w, gplay, *game);

    GameObject* win = WinPanel(w, gplay, "pn_win");
    Pressable(w, "Btn_next", win->transform(), "button_next", kNextAt, kPanelButtonSize, gplay, "Next_win");
    BackKeyPresses(Pressable(w, "Btn_home", win->transform(), "button_back", kHomeAt, kBackSize, gplay, "Back_menu"));
    game->pn_win = win;
    // Starts hidden; Btn_Topic or a finished unlock activates it.
    gplay->SetActive(false);
}

// Both panels hang from the root, not from the menu or the word screen, so switching between those
// two does not hide them.
void BuildPanels(World& w, GameObject* root, Lean_English& english) {
    GameObject* offer = ModalPanel(w, "pn_unlock", root->transform());
    ImageElement(w, "unlock_card", offer->transform(), "english_unlock", {0, 20}, kPanelSize);
    Pressable(w, "Btn_yes", offer->transform(), "button_ok", kPanelYesAt, kPanelButtonSize, root, "Yes_Unlock");
    BackKeyPresses(
        Pressable(w, "Btn_no", offer->transform(), "button_close", kPanelNoAt, kPanelButtonSize, root, "NO_Unlock"));
    english.pn_unlock = offer;

    GameObject* none = ModalPanel(w, "pn_nointernet", root->transform());
    ImageElement(w, "novideo_card", none->transform(), "english_novideo", {0, 20}, kPanelSize);
    BackKeyPresses(
        Pressable(w, "Btn_ok", none->transform(), "button_ok", {0, -130}, kPanelButtonSize, root, "Ok_Internet"));
    english.pn_nointernet = none;
}

// The start record: topics 0 and 1 open, a false "done" flag per word of each topic.
Data_EL StartRecord(const Lean_English& english) {
    Data_EL start;
    start.is_unlock = kStartUnlocked;
    // Listed in topic order, so that t picks a flag list and the matching word list. The
    // dereference of Words(t) relies on t staying within 0..4, outside which it returns null.
    std::vector<bool>* done[] = {&start.is_fruitdone, &start.is_fitmentdone, &start.is_animalsdone, &start.is_fooddone,
                                 &start.is_personaldone};
    for (int t = 0; t < Lean_English::kTopicCount; ++t) done[t]->assign(english.Words(t)->size(), false);
    return start;
}

}  // namespace

void BuildLearnEnglish(World& w) {
    World::BuildScope scope(w);
    GameObject* holder = w.CreateObject("LearnEnglish");
    GameObject* root = w.CreateObject("scene", holder->transform());
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* english = root->AddComponent<Lean_English>();
    // The controller sits on the very object it hides: Back deactivates it, and activating it
    // again runs OnEnable, which loads the record.
    english->scene = root;
    ImageElement(w, "background", root->transform(), "background_english", {0, 0},
                 {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    // This order has to match both kTopics and TopicLists; a swapped pair would put one topic's
    // words behind another topic's button.
    std::vector<Data_LearnEnglish>* lists[] = {&english->list_fruit, &english->list_fitment, &english->list_animal,
                                               &english->list_food, &english->list_personalbelongings};
    for (int t = 0; t < Lean_English::kTopicCount; ++t) *lists[t] = Words(TopicLists()[static_cast<std::size_t>(t)]);
    // Awake copies list_data as the start record, so the value must be complete by then.
    english->list_data = StartRecord(*english);

    BuildTopicMenu(w, root, *english);
    BuildWordScreen(w, root, *english);
    BuildPanels(w, root, *english);
}

bool ReshowLearnEnglish(int /*id*/) {
    Lean_English* english = Lean_English::Instance.get().get();
    // With no live controller or no scene object nothing is shown, and false tells the caller so.
    if (!english || !english->scene) return false;
    english->scene->SetActive(true);  // becoming active reloads the record and opens the topic menu
    return true;
}

}  // namespace kp::englishscene
