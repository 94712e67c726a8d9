/*
 * Runs the toy phone: its keys, key modes, calls, messages and songs. The lasting state is in
 * Prefs: "phone" is the mode (1 to 3), "time_call" counts key presses, and "callmessenger" says
 * whether the next event is a call (1) or a message (2). Btn_Number plays a key and raises the
 * count; past the limit, time_callmessenger opens the event and chooses the caller whose voice
 * Call_true or Messenger then plays. Back_Phone closes these panels and returns to the keys.
 */
#include "playroom/Game_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "playroom/Counters.h"
#include "playroom/Img_Number.h"
#include "playroom/Looks.h"
#include "playroom/Midi_Game.h"
#include "playroom/PhoneTables.h"
#include "playroom/RoomSound.h"
#include "shell/AdManager.h"
#include "shell/RateStars.h"

namespace kp {
namespace {

constexpr int kModeAdPlacement = 10;
constexpr int kRewardAdPlacement = 12;

// Skips empty references, so the callers need not test each panel or key face.
void SetActive(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void ShowAd(int placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(placement);
}

void DrainBattery() {
    if (Midi_Game* room = Midi_Game::Instance.get().get())
        room->SetPin();
    else
        Debug::Log("Game_Manager: no live Midi_Game, the battery is not drained");
}

// Which icon goes left, centre and right, and which key faces show, by stored mode.
struct ModeLook {
    int left, center, right;
    // A pointer to member, so that the static looks below hold no instance and ShowMode can apply
    // them to its own lists.
    std::vector<Ref<GameObject>> Game_Manager::*faces;
};
// The centre icon is the mode less one: mode 2 shows icon 1 there, with 0 on its left and 2 on its
// right. Values other than 1 and 2 fall through to the animals, so an odd stored value still gives
// a complete look.
const ModeLook& LookFor(int mode) {
    static const ModeLook digits{2, 0, 1, &Game_Manager::text_btn};
    static const ModeLook notes{0, 1, 2, &Game_Manager::note_btn};
    static const ModeLook animals{1, 2, 0, &Game_Manager::animal_btn};
    return mode == 1 ? digits : mode == 2 ? notes : animals;
}

}  // namespace

RunStatic<Ref<Game_Manager>> Game_Manager::Instance;

const ClassInfo& Game_Manager::StaticClass() {
    static const ClassInfo info("Game_Manager", {
                                                    KP_OP(Game_Manager, Btn_Number),
                                                    KP_OP(Game_Manager, phone_number),
                                                    KP_OP(Game_Manager, Call_Music),
                                                    KP_OP(Game_Manager, Call_true),
                                                    KP_OP(Game_Manager, Messenger),
                                                    KP_OP(Game_Manager, Back_Phone),
                                                    KP_OP(Game_Manager, reward_fullads),
                                                    KP_OP(Game_Manager, click_1star),
                                                    KP_OP(Game_Manager, click_2start),
                                                    KP_OP(Game_Manager, click_3start),
                                                    KP_OP(Game_Manager, click_4star),
                                                    KP_OP(Game_Manager, click_5star),
                                                    KP_OP(Game_Manager, Load_data),
                                                    KP_OP(Game_Manager, Load_time),
                                                    KP_OP(Game_Manager, time_callmessenger),
                                                });
    return info;
}

void Game_Manager::Awake() {
    Instance = Ref<Game_Manager>(this);
    // Keeps the phone alive when another scene loads.
    gameObject()->world().DontDestroyOnLoad(gameObject());
    Load_data();
}

void Game_Manager::OnDestroy() {
    // Clears the reference only if it is still this object's, so a newer manager that has taken it
    // over is not lost.
    if (Instance.get().get() == this) Instance = Ref<Game_Manager>();
}

void Game_Manager::Load_time() {
    const CivilTime now = Clock::LocalNow();
    Looks::SetText(txt_time.get(), std::to_string(now.hour) + " : " + std::to_string(now.minute));
}

void Game_Manager::Load_data() {
    Load_time();
    // Only missing keys are written, so a first start gets mode 1, a fresh press count and a call
    // as its first event, while later starts keep what was stored.
    for (const char* key : {"phone", "time_call", "callmessenger"})
        if (!Prefs::HasKey(key)) Prefs::SetInt(key, 1);
    SetActive(pn_music, false);
    SetActive(pn_messenger, false);
    SetActive(pn_call, false);
    ShowMode();
}

// The pointer leads into the caller's list and holds only while that list is unchanged. On null
// the callers skip the sprite change, so the old picture stays.
const std::string* Game_Manager::SpriteAt(const std::vector<std::string>& sprites, int index, const char* what) const {
    if (index >= 0 && index < static_cast<int>(sprites.size())) return &sprites[index];
    Debug::Log(std::string("Game_Manager: ") + what + " has no picture " + std::to_string(index));
    return nullptr;
}

void Game_Manager::ShowMode() {
    const ModeLook& look = LookFor(Prefs::GetInt("phone"));
    const std::pair<GameObject*, int> icons[] = {
        {img_left.get(), look.left}, {img_center.get(), look.center}, {img_right.get(), look.right}};
    // The two beside the current mode are drawn smaller, from copies baked at that size.
    for (const auto& [image, index] : icons)
        if (const std::string* sprite = SpriteAt(btn_sp, index, "btn_sp"))
            Looks::SetSprite(image, image == img_center.get() ? *sprite : "side_" + *sprite);
    const std::vector<Ref<GameObject>>* faceLists[] = {&text_btn, &note_btn, &animal_btn};
    for (const auto* list : faceLists) {
        // Compares addresses, not contents: the one list the look points to is switched on and the
        // others off.
        const bool shown = list == &(this->*look.faces);
        for (const auto& face : *list) SetActive(face, shown);
    }
}

void Game_Manager::phone_number() {
    ShowAd(kModeAdPlacement);
    // Steps 1, 2, 3 and back to 1: from 3 the sum is 4, which wraps. A stored value at the top of
    // the int range is held there by the saturating add and wraps as well.
    int mode = playroom::SaturatingAdd(Prefs::GetInt("phone"), 1);
    if (mode >= 4) mode = 1;
    Prefs::SetInt("phone", mode);
    ShowMode();
}

void Game_Manager::Btn_Number(int id) {
    DrainBattery();
    // Keys are numbered from 1, so key 1 uses btn_number[0]. A key without an object is only
    // logged; its sound and the press count below still follow.
    if (id < 1 || id > static_cast<int>(btn_number.size()))
        Debug::Log("Game_Manager: key " + std::to_string(id) + " has no key object");
    else
        Looks::SetAnimatorEnabled(btn_number[id - 1].get(), true);
    // Sound and screen animation depend on mode and key together, so the same key plays something
    // else after a mode change.
    if (const auto play = phone::KeyFor(Prefs::GetInt("phone"), id)) {
        RoomSound::Open(play->sound);
        SetActive(img_numbersceen, true);
        if (Img_Number* screen = Img_Number::Instace.get().get()) Looks::PlayState(screen->img_ani.get(), play->state);
    } else {
        Debug::Log("Game_Manager: no key " + std::to_string(id));
    }
    // The count starts at 1, not 0. With a limit of 10 it would reach 11 on the tenth press, and
    // that press sets off the event.
    const int presses = playroom::SaturatingAdd(Prefs::GetInt("time_call"), 1);
    Prefs::SetInt("time_call", presses);
    if (presses > kPressesPerEvent) time_callmessenger();
}

void Game_Manager::time_callmessenger() {
    SetActive(pn_moregame, true);
    // Has to come before the ring is opened below, or it would silence that too.
    RoomSound::StopAll();
    // Kept in a field because the voice is played later, by a separate press. It counts from 1,
    // hence the - 1 for the picture.
    count_animal = Random::Range(1, static_cast<int>(img_animal.size()));
    const bool call = Prefs::GetInt("callmessenger") == 1;
    if (const std::string* picture = SpriteAt(img_animal, count_animal - 1, "img_animal"))
        Looks::SetSprite(call ? img_call.get() : img_messenger.get(), *picture);
    if (Img_Number* screen = Img_Number::Instace.get().get()) screen->Acti_false();
    SetActive(pn_phone, false);
    SetActive(pn_music, false);
    SetActive(pn_call, call);
    SetActive(pn_messenger, !call);
    RoomSound::Open(call ? "call" : "messenger");
    // Back to the starting value, so the next event needs the full number of presses again.
    Prefs::SetInt("time_call", 1);
    // Alternates the events: after a call 1 becomes 2, a message; after a message 2 becomes 3,
    // which wraps to 1. This event still uses the value read into call above.
    int next = playroom::SaturatingAdd(Prefs::GetInt("callmessenger"), 1);
    if (next >= 3) next = 1;
    Prefs::SetInt("callmessenger", next);
}

// Speaks for the caller chosen last by time_callmessenger; a number without a sound stays silent.
void Game_Manager::PlayCallerVoice() {
    if (const auto voice = phone::CallerSound(count_animal)) RoomSound::Open(*voice);
}

void Game_Manager::Call_true() {
    // The ring is stopped first so that it does not sound over the voice.
    RoomSound::Stop("call");
    PlayCallerVoice();
}

void Game_Manager::Messenger() {
    RoomSound::Stop("messenger");
    Looks::PlayState(messenger.get(), "Messenger");
    PlayCallerVoice();
}

// Closes the music, message and call panels alike, so it need not know which was open, and cuts
// whatever ring, voice or song is still playing. Going back drains the battery just as a key press
// does.
void Game_Manager::Back_Phone() {
    SetActive(pn_moregame, false);
    DrainBattery();
    SetActive(pn_phone, true);
    SetActive(pn_music, false);
    SetActive(pn_messenger, false);
    SetActive(pn_call, false);
    RoomSound::StopAll();
    Looks::PlayState(messenger.get(), "MessengerOff");
}

void Game_Manager::Call_Music() {
    SetActive(pn_moregame, true);
    SetActive(pn_phone, false);
    SetActive(pn_music, true);
    // Songs count from 1 and img_songs from 0, so song 3 shows img_songs[2]. If no song is found,
    // the panel stays open with its previous title and picture.
    const int number = Random::Range(1, phone::kSongCount + 1);
    const phone::Song* song = phone::SongFor(number);
    if (!song) return;
    RoomSound::Open(std::string(song->sound));
    Looks::SetText(txt_song.get(), song->title);
    if (const std::string* picture = SpriteAt(img_songs, number - 1, "img_songs"))
        Looks::SetSprite(img_song.get(), *picture);
}

void Game_Manager::reward_fullads() { ShowAd(kRewardAdPlacement); }

void Game_Manager::ShowStars(int count) { LightStars({&star1, &star2, &star3, &star4, &star5}, count); }

void Game_Manager::click_1star() { ShowStars(1); }
void Game_Manager::click_2start() { ShowStars(2); }
void Game_Manager::click_3start() { ShowStars(3); }
void Game_Manager::click_4star() { ShowStars(4); }

// Unlike the lower ratings, which only light their stars, five stars are stored under "rate" and
// close the rating panel.
void Game_Manager::click_5star() {
    ShowStars(5);
    Prefs::SetInt("rate", 1);
    SetActive(pannel_rate, false);
}

}  // namespace kp
