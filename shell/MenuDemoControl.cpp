/*
 * Runs the menu hub. A minigame button picks a table row, checks the unlock record and either
 * opens the scene or offers a rewarded video whose reward unlocks the entry, saves it and then
 * opens. ShowOrLoad loads a scene the first time and afterwards tries the callback registered with
 * SetReshow. Openings end in NexT_GamePlay, which hides the menu and raises the count that
 * set_rate checks. One instance lives across scene loads; SetLocks belongs before its OnEnable,
 * which reads the stored record over the start values.
 */
#include "shell/MenuDemoControl.h"

#include <climits>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Addresses.h"
#include "engine/services/PictureDownloader.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "shell/AdManager.h"
#include "shell/AnalyticsManager.h"
#include "shell/AudioControl.h"
#include "shell/EscapeEvent.h"
#include "shell/LoadingScenesControll.h"
#include "shell/RateStars.h"
#include "shell/RemoteConfigController.h"

namespace kp {

// One row of the menu's minigame table.
struct MenuDemoControl::Minigame {
    // Rows with -1 must go straight to Open, because OpenLocked would read -1 as locked and offer
    // a video.
    int lock;          // entry of the unlock record, -1 for none
    int rewarded;      // rewarded position that lifts the lock
    int placement;     // interstitial placement
    bool adAfterOpen;  // the drawing album asks after opening, the others before logging
    const char* analytics;
    const char* scene;
    RunStatic<bool>* loaded;  // null: the scene is loaded on every opening
    bool setsFire;
    const char* stopAfter;  // named sound stopped after showing or loading, or null
};

namespace {

// Load_data and Save_data must share this key; changing it abandons the unlocks already stored.
const char* const kUnlockKey = "unlock_minigame";

void ShowAd(int placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(placement);
}

// The remote switch; 0 (its value before any fetch) when no holder lives.
int AdsMiniGame() {
    // The first get reads the run's Ref, the second yields the raw pointer, null when there is no
    // live object.
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    return remote ? remote->ads_mini_game : 0;
}

void StopNamedSound(const char* name) {
    if (AudioControl* audio = AudioControl::Instance.get().get()) audio->StopSound(name);
}

// Unassigned references are skipped, so a menu may leave out optional panels, stars or icons.
void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

RunStatic<Ref<MenuDemoControl>> MenuDemoControl::Instance;
RunStatic<std::int32_t> MenuDemoControl::ID_game;
// ShowOrLoad sets these loaded flags and nothing in this class clears them, so a minigame that has
// since gone is noticed only when its Reshow returns false.
RunStatic<bool> MenuDemoControl::isLoading;
RunStatic<bool> MenuDemoControl::is_graft;
RunStatic<bool> MenuDemoControl::is_english;
RunStatic<bool> MenuDemoControl::is_fruitninja;
RunStatic<bool> MenuDemoControl::is_firework;
RunStatic<bool> MenuDemoControl::is_unicorn;
RunStatic<bool> MenuDemoControl::is_princess;

namespace {
// The order must match the rows in Row, since these values index that array; kWhichCount stays
// last as the loop bound.
enum Which { kDraw, kDreshup, kFruit, kFirework, kEnglish, kUnicorn, kGraft, kWhichCount };
}  // namespace

std::vector<std::string> MenuDemoControl::OpenedScenes() {
    // The Play room has no table row, so its scene is added by hand: eight names in all.
    std::vector<std::string> scenes{"GPlay"};
    for (int which = 0; which < kWhichCount; ++which) scenes.emplace_back(Row(which).scene);
    return scenes;
}

const MenuDemoControl::Minigame& MenuDemoControl::Row(int which) {
    using M = MenuDemoControl;
    // Static storage matters: OfferUnlock's reward action keeps a reference to a row long after
    // the button call has returned. For example, kFruit gives lock 3, rewarded position 7,
    // interstitial placement 4 and scene "FruitNinja". Lock 2 is absent because Next_Scene handles
    // the music room itself.
    static const Minigame rows[] = {
        {0, 4, 2, true, "Game_Draw", "Album", nullptr, false, nullptr},
        {1, 5, 7, false, "Game_Dresh", "Dreshup", &M::is_princess, false, nullptr},
        {3, 7, 4, false, "Game_Ninja", "FruitNinja", &M::is_fruitninja, false, nullptr},
        {4, 8, 5, false, "Game_Firework", "Firework", &M::is_firework, true, nullptr},
        {5, 9, 3, false, "Game_English", "LearnEnglish", &M::is_english, false, nullptr},
        {6, 10, 6, false, "Game_Unicorn", "Gameplay", &M::is_unicorn, false, "287_Music"},
        {-1, -1, 2, false, "Game_Graft", "Graft_picture", &M::is_graft, false, nullptr},
    };
    // There is no range check; pass a Which value below kWhichCount.
    return rows[which];
}

const ClassInfo& MenuDemoControl::StaticClass() {
    using M = MenuDemoControl;
    static const ClassInfo info("MenuDemoControl", {
                                                       KP_OP(M, Next_Scene),     KP_OP(M, Game1),
                                                       KP_OP(M, BTN_Draw),       KP_OP(M, Btn_Graft_picture),
                                                       KP_OP(M, Btn_English),    KP_OP(M, Btn_FruitNinja),
                                                       KP_OP(M, Btn_Firework),   KP_OP(M, Btn_Unicorn),
                                                       KP_OP(M, Btn_Dreshup),    KP_OP(M, NexT_GamePlay),
                                                       KP_OP(M, set_rate),       KP_OP(M, Load_data),
                                                       KP_OP(M, Save_data),      KP_OP(M, load_unlockminigame),
                                                       KP_OP(M, button_rate),    KP_OP(M, click_1star),
                                                       KP_OP(M, click_2start),   KP_OP(M, click_3start),
                                                       KP_OP(M, click_4star),    KP_OP(M, click_5star),
                                                       KP_OP(M, back1),          KP_OP(M, back2),
                                                       KP_OP(M, time_thank),     KP_OP(M, OnClickMoregame),
                                                       KP_OP(M, Moregame1),      KP_OP(M, DisplayMoregame),
                                                       KP_OP(M, Play),           KP_OP(M, QQQQQ),
                                                       KP_OP(M, reward_fullads),
                                                   });
    return info;
}

// Replaces the current record as well as the start record, so a call after Load_data would drop
// the loaded flags until the next load.
void MenuDemoControl::SetLocks(std::vector<Ref<GameObject>> icons, Data_minigame startRecord) {
    lock_minigame = std::move(icons);
    // Empty defaults pad with false: a start record of 5 entries gets two locked ones.
    startRecord.PadFrom(Data_minigame{});
    startRecord_ = startRecord;
    List_data = std::move(startRecord);
}

// The name must equal the one passed to ShowOrLoad, or the callback is never found. A second call
// for the same scene replaces the first.
void MenuDemoControl::SetReshow(const std::string& scene, Reshow reshow) { reshow_[scene] = std::move(reshow); }

// ---- life cycle

void MenuDemoControl::Awake() {
    // The duplicate_ mark makes OnEnable and Start do nothing on the extra copy, so it cannot open
    // a scene or touch the time scale.
    if (MenuDemoControl* live = Instance.get().get(); live && live != this) {
        // A second copy of the menu scene: the live hub keeps serving, this one goes.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Instance = Ref<MenuDemoControl>(this);
    World& world = gameObject()->world();
    world.DontDestroyOnLoad(gameObject());
    // The window's close button asks as the menu's back key does, from whatever screen is up.
    world.SetCloseHandler([&world] { EscapeEvent::OnCloseRequested(world); });
    // Written only when absent, so an existing rating and count survive a restart.
    if (!Prefs::HasKey("rate")) Prefs::SetInt("rate", 0);
    if (!Prefs::HasKey("count_rate")) Prefs::SetInt("count_rate", 0);
}

void MenuDemoControl::OnEnable() {
    if (duplicate_) return;
    if (Prefs::GetInt("Tutorial") == 0) {
        // The very first run goes straight into the baby phone.
        Next_Scene(1);
        // Set after Next_Scene, whose ad check wants 1 here, so this first opening asks for no
        // interstitial.
        Prefs::SetInt("Tutorial", 1);
    }
    set_rate();
    // The record must be loaded before the icons are refreshed from it.
    Load_data();
    load_unlockminigame();
}

void MenuDemoControl::Start() {
    if (!duplicate_) Time::SetTimeScale(1.f);
}

// ---- opening minigames

void MenuDemoControl::Next_Scene(int id) {
    // Only choice 3, the music room, has a lock: entry 2, lifted by rewarded position 6. Choices 1
    // and 2 open at once.
    if (id == 3 && !List_data.IsUnlocked(2)) {
        // The reward runs Game1 rather than Next_Scene, so no interstitial follows the video.
        OfferUnlock(2, 6, [](MenuDemoControl& self) { self.Game1(3); });
    } else {
        Game1(id);
    }
    // Choices 1 to 3 map to placements 13 to 15; choice 2 gives 14. A nonzero remote switch turns
    // these ads off.
    if (AdsMiniGame() == 0 && Prefs::GetInt("Tutorial") == 1 && id >= 1 && id <= 3) ShowAd(12 + id);
}

void MenuDemoControl::Game1(int id) {
    // Set before the load, so that the choice is already in place when the shared "GPlay" scene
    // starts.
    ID_game = id;
    ShowOrLoad(&isLoading, "GPlay", id);
    NexT_GamePlay();
}

void MenuDemoControl::BTN_Draw() { OpenLocked(Row(kDraw)); }
// This row has no lock, so the record is not consulted.
void MenuDemoControl::Btn_Graft_picture() { Open(Row(kGraft), true); }
void MenuDemoControl::Btn_English() { OpenLocked(Row(kEnglish)); }
void MenuDemoControl::Btn_FruitNinja() { OpenLocked(Row(kFruit)); }
void MenuDemoControl::Btn_Firework() { OpenLocked(Row(kFirework)); }
void MenuDemoControl::Btn_Unicorn() { OpenLocked(Row(kUnicorn)); }
void MenuDemoControl::Btn_Dreshup() { OpenLocked(Row(kDreshup)); }

void MenuDemoControl::OpenLocked(const Minigame& game) {
    if (List_data.IsUnlocked(game.lock)) {
        Open(game, true);
        return;
    }
    // Passing false skips the interstitial for a player who has just watched a rewarded video.
    OfferUnlock(game.lock, game.rewarded, [&game](MenuDemoControl& self) { self.Open(game, false); });
}

void MenuDemoControl::Open(const Minigame& game, bool requestAd) {
    // Decided once, so the early and late ad positions below cannot disagree; at most one of them
    // runs.
    const bool ad = requestAd && AdsMiniGame() == 0;
    if (ad && !game.adAfterOpen) ShowAd(game.placement);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogMiniGame(game.analytics);
    if (game.setsFire) is_fire = true;
    if (game.loaded) {
        ShowOrLoad(game.loaded, game.scene, ID_game);
    } else {
        // A row without a loaded flag has nothing to show again, so it takes a fresh load each
        // time.
        gameObject()->world().scenes().LoadScene(game.scene);
    }
    if (game.stopAfter) StopNamedSound(game.stopAfter);
    NexT_GamePlay();
    if (ad && game.adAfterOpen) ShowAd(game.placement);
}

void MenuDemoControl::ShowOrLoad(RunStatic<bool>* loaded, const std::string& scene, int id) {
    if (loaded->get()) {
        auto it = reshow_.find(scene);
        // A missing entry, an empty callback and a false result all fall through to loading the
        // scene.
        if (it != reshow_.end() && it->second && it->second(id)) return;
        // A flag without a live controller would leave the child on an empty screen.
        Debug::Log("MenuDemoControl: no live controller of \"" + scene + "\" to show again; loading it");
    }
    *loaded = true;
    gameObject()->world().scenes().LoadScene(scene);
}

void MenuDemoControl::AnswerLocked(int lock) {
    // An entry without an icon gives no shake and no sound.
    if (lock < 0 || static_cast<std::size_t>(lock) >= lock_minigame.size()) return;
    GameObject* icon = lock_minigame[static_cast<std::size_t>(lock)].get();
    // The icon's parent is what shakes, so each lock icon must be a direct child of its tile.
    Transform* tile = icon ? icon->transform()->parent() : nullptr;
    if (!tile) return;
    if (AudioControl* audio = AudioControl::Instance.get().get()) audio->OpenSound("locked_tap");
    StartCoroutine(Shake(Ref<GameObject>(tile->gameObject())));
}

Routine MenuDemoControl::Shake(Ref<GameObject> tile) {
    RectTransform* rect = tile ? tile->GetComponent<RectTransform>() : nullptr;
    // One shake at a time: a second one would take a displaced position as home and leave the tile
    // off its place.
    if (!rect || shaking_) co_return;
    shaking_ = true;
    const Vector2 home = rect->anchoredPosition();
    // Offsets are from home, not from the previous step: a tile at x 100 goes to 86, 114, 90, 110,
    // 94, 106 and 100. Each is held for two frames, 14 in all.
    static constexpr float kSteps[] = {-14, 14, -10, 10, -6, 6, 0};
    for (float dx : kSteps) {
        if (!tile) co_return;  // the menu went with its scene
        rect->SetAnchoredPosition({home.x + dx, home.y});
        co_await NextFrame();
        co_await NextFrame();
    }
    rect->SetAnchoredPosition(home);
    shaking_ = false;
}

void MenuDemoControl::OfferUnlock(int lock, int rewarded, std::function<void(MenuDemoControl&)> open) {
    AdManager* ads = AdManager::Instance();
    // Without a ready ad the lock stays and the tile only answers the tap.
    if (!ads || !ads->IsReady()) return AnswerLocked(lock);
    Ref<MenuDemoControl> self(this);
    // Shared, so that copies of the action still see one flag.
    auto spent = std::make_shared<bool>(false);
    ads->ShowRewardVideo(
        [self, lock, spent, open = std::move(open)] {
            // The ad service keeps the action after it runs: a repeated reward notification
            // must not open the minigame a second time.
            if (*spent) return;
            *spent = true;
            // The reward arrives later; the menu may be gone by then.
            MenuDemoControl* menu = self.get();
            if (!menu) return;
            // The unlock is saved before the minigame opens, so the reward is already stored if
            // the opening goes wrong.
            menu->List_data.Unlock(lock);
            menu->Save_data();
            menu->load_unlockminigame();
            open(*menu);
        },
        rewarded);
}

void MenuDemoControl::NexT_GamePlay() {
    const int count = Prefs::GetInt("count_rate");
    // The count stops at INT_MAX, as one more would overflow.
    if (count < INT_MAX) Prefs::SetInt("count_rate", count + 1);
    StopNamedSound("menu1");
    SetShown(menu, false);
}

// ---- unlock record

void MenuDemoControl::Load_data() {
    // Read over the current record: an entry the stored text cannot give keeps its value.
    JsonRecord::Load(kUnlockKey, List_data);
    // A stored record shorter than the start record gets its missing entries from there, so newly
    // added minigames begin with their intended state.
    List_data.PadFrom(startRecord_);
}

void MenuDemoControl::Save_data() { JsonRecord::Store(kUnlockKey, List_data); }

void MenuDemoControl::load_unlockminigame() {
    const std::size_t n = List_data.unlock.size();
    if (lock_minigame.size() < n)
        Debug::Log("MenuDemoControl: " + std::to_string(lock_minigame.size()) + " lock icons for " + std::to_string(n) +
                   " unlock entries; the others have no icon");
    // The shorter of the two lists sets the limit. The flag is inverted because the icon shows a
    // lock, not an opening.
    for (std::size_t i = 0; i < n && i < lock_minigame.size(); ++i) SetShown(lock_minigame[i], !List_data.unlock[i]);
}

// ---- rate-us panel

void MenuDemoControl::set_rate() {
    // Due from the tenth counted opening on, as long as no rating is recorded.
    if (Prefs::GetInt("count_rate") >= 10 && Prefs::GetInt("rate") == 0) {
        SetShown(panel_rate, true);
        Debug::Log("rate");
    }
}

void MenuDemoControl::button_rate() { SetShown(panel_rate, true); }

// The kp:: qualifier is needed: this member hides the free function of the same name, and a bare
// call would not reach it.
void MenuDemoControl::LightStars(int count) { kp::LightStars({&star1, &star2, &star3, &star4, &star5}, count); }

// One to three stars only light up; the panel stays until another button is pressed. Four and five
// go on to the thanks.
void MenuDemoControl::click_1star() { LightStars(1); }
void MenuDemoControl::click_2start() { LightStars(2); }
void MenuDemoControl::click_3start() { LightStars(3); }

void MenuDemoControl::click_4star() {
    LightStars(4);
    StartCoroutine(time_thank());
}

void MenuDemoControl::click_5star() {
    LightStars(5);
    StartCoroutine(time_thank());
    // A nonzero rate stops set_rate from raising the panel again; button_rate still can.
    Prefs::SetInt("rate", 1);
}

Routine MenuDemoControl::time_thank() {
    // The pause leaves the chosen stars visible for a second. It follows game time or not as Wait
    // decides, so keep the panel changes after it.
    co_await Wait(1.f);
    SetShown(panel_rate, false);
    // Cleared here so the panel opens unlit next time.
    HideStars({&star1, &star2, &star3, &star4, &star5});
    SetShown(panel_thankrate, true);
}

void MenuDemoControl::back1() {
    SetShown(panel_rate, false);
    // Restarting the count puts the next automatic prompt ten openings away.
    Prefs::SetInt("count_rate", 0);
}

void MenuDemoControl::back2() { SetShown(panel_thankrate, false); }

// ---- more games, loading screen, quit

void MenuDemoControl::OnClickMoregame(std::string url) { Services::Urls().Open(url); }

void MenuDemoControl::Moregame1(std::string id) {
    // Content may give a whole address as well as an application id.
    const std::string url = IsOpenableAddress(id) ? id : StorePageAddress(id);
    // An id that yields no address opens nothing.
    if (!url.empty()) Services::Urls().Open(url);
}

Routine MenuDemoControl::DisplayMoregame(std::string url, GameObject* img, GameObject* img1) {
    // Refs: the image elements may be destroyed while the download runs.
    Ref<GameObject> first(img), second(img1);
    // The outer optional tells whether the download has answered, the inner one whether it brought
    // a picture. It is shared because the download's callback may run after this routine has gone.
    auto result = std::make_shared<std::optional<std::optional<Picture>>>();
    Services::Pictures().Download(url, [result](std::optional<Picture> picture) { *result = std::move(picture); });
    // Named, not a temporary of the co_await expression: g++ 12 destroys such captures twice.
    const std::function<bool()> arrived = [result] { return result->has_value(); };
    // Waits for any answer, including a failed one, so a failure does not hold the routine here.
    co_await WaitUntil(arrived);
    // A failed or undecodable download leaves the images as they were.
    if (!result->value()) Debug::Log("MenuDemoControl: more-games picture not downloaded: " + url);
    // The first image also gates the second: if it is gone, neither is changed.
    if (first && result->value()) {
        const Picture& picture = *result->value();
        if (!showPicture) {
            Debug::Log("MenuDemoControl: no way to show a downloaded picture on " + first->name);
        } else {
            showPicture(*first, picture);
            if (second) showPicture(*second, picture);
        }
    }
    Debug::Log("Lay dc data anh");
}

void MenuDemoControl::Play() {
    LoadingScenesControll* loading = _loading.get();
    if (!loading) {
        gameObject()->world().scenes().LoadScene(NextScenes);
        return;
    }
    // The name goes in before activation, so the loading screen has its target when its countdown
    // starts.
    loading->NextScenes = NextScenes;
    loading->gameObject()->SetActive(true);
    // Game time is frozen behind the loading screen, whose countdown runs on unscaled time and so
    // still finishes.
    Time::SetTimeScale(0.f);
}

void MenuDemoControl::QQQQQ() {
    // In a kiosk the quit button must pass the parental gate, as the window's close does through
    // the same Leave.
    if (EscapeEvent::askGateToLeave) return EscapeEvent::Leave(gameObject()->world());
    Application::Quit();
}

// Unlike the minigame ads, this request does not look at the remote switch.
void MenuDemoControl::reward_fullads() { ShowAd(12); }

}  // namespace kp
