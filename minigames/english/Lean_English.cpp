/*
 * Runs the topic menu. A pressed topic either opens the word screen or, while locked, asks for a
 * rewarded video whose reward unlocks it, saves the record and opens the word screen. list_data is
 * the working copy of the stored record and is reloaded on each enabling, so a change has to be
 * saved before Load_data runs again. count_select carries the topic from the press to the unlock.
 */
#include "minigames/english/Lean_English.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Prefs.h"
#include "shell/AdManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"

namespace kp {
namespace {

struct Topic {
    // A pointer to member lets one constexpr table name lists that live in the instance; the row
    // number is the topic number.
    std::vector<Data_LearnEnglish> Lean_English::*words;
    const char* progressKey;
};
constexpr std::array<Topic, Lean_English::kTopicCount> kTopics{{
    {&Lean_English::list_fruit, "topic0"},
    {&Lean_English::list_fitment, "topic1"},
    {&Lean_English::list_animal, "topic2"},
    {&Lean_English::list_food, "topic3"},
    {&Lean_English::list_personalbelongings, "topic4"},
}};

// The lower bound matters because callers cast to size_t next: -1 would become a huge index.
bool IsTopic(int topic) { return topic >= 0 && topic < Lean_English::kTopicCount; }

void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void ShowAd(int placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(placement);
}

// Every topic button has an entry, so that no topic reads outside the record.
void PadTopics(Data_EL& record, std::size_t buttons) {
    // The larger of the two counts wins: a record with 2 flags and 5 buttons grows to 5, the 3 new
    // ones locked. A longer record is not cut.
    const std::size_t wanted = std::max<std::size_t>(Lean_English::kTopicCount, buttons);
    if (record.is_unlock.size() < wanted) record.is_unlock.resize(wanted, false);
}

}  // namespace

RunStatic<Ref<Lean_English>> Lean_English::Instance;

const ClassInfo& Lean_English::StaticClass() {
    using L = Lean_English;
    static const ClassInfo info("Lean_English", {
                                                    KP_OP(L, Load_data),
                                                    KP_OP(L, Save_data),
                                                    KP_OP(L, Btn_Topic),
                                                    KP_OP(L, Yes_Unlock),
                                                    KP_OP(L, HandleSongComplete),
                                                    KP_OP(L, NO_Unlock),
                                                    KP_OP(L, Ok_Internet),
                                                    KP_OP(L, reward_fullads),
                                                    KP_OP(L, Back),
                                                });
    return info;
}

const std::vector<Data_LearnEnglish>* Lean_English::Words(int topic) const {
    return IsTopic(topic) ? &(this->*kTopics[static_cast<std::size_t>(topic)].words) : nullptr;
}

const char* Lean_English::ProgressKey(int topic) {
    return IsTopic(topic) ? kTopics[static_cast<std::size_t>(topic)].progressKey : nullptr;
}

void Lean_English::Awake() {
    if (Lean_English* live = Instance.get().get(); live && live != this) {
        // Set before the destruction so that this copy's Start and OnEnable neither take over
        // Instance nor load the record. Destruction begins at the top of the tree, since the
        // component sits on a child of the holder object.
        duplicate_ = true;
        Destroy(gameObject()->transform()->root()->gameObject());
        return;
    }
    Instance = Ref<Lean_English>(this);
    // Keeps the scene's start value before a load can replace list_data; later loads begin from
    // this copy.
    startRecord_ = list_data;
    PadTopics(startRecord_, btn_lock.size());
    gameObject()->world().DontDestroyOnLoad(gameObject());
}

void Lean_English::Start() {
    if (!duplicate_) Instance = Ref<Lean_English>(this);
}

void Lean_English::OnEnable() {
    if (!duplicate_) Load_data();
}

void Lean_English::OnDestroy() {
    // A duplicate going away must leave the reference to the live controller in place.
    if (Instance.get().get() == this) Instance = Ref<Lean_English>();
}

bool Lean_English::TakeOverOldRecord(Data_EL& record) const {
    const std::string old = Prefs::GetString(kLegacyKey);
    if (old.empty() || !Data_EL::IsOwnShape(old)) return false;
    Debug::Log(std::string("Lean_English: taking over the topic record stored under \"") + kLegacyKey + "\"");
    record = Data_EL::Read(old, startRecord_);
    // Once stored here, the next load finds the record under its own key and no longer consults
    // the old one.
    JsonRecord::Store(kStoreKey, record);
    return true;
}

void Lean_English::Load_data() {
    SetShown(menu, true);
    SetShown(gplay, false);
    Data_EL stored = startRecord_;
    // The old key is tried only when the own key holds nothing. If both fail, list_data stays as
    // it was.
    if (JsonRecord::Load(kStoreKey, stored).stored || TakeOverOldRecord(stored)) list_data = std::move(stored);
    // Must precede the loop, which indexes is_unlock by button number.
    PadTopics(list_data, btn_lock.size());
    for (std::size_t i = 0; i < btn_lock.size(); ++i) SetShown(btn_lock[i], !list_data.is_unlock[i]);
}

void Lean_English::Save_data() { JsonRecord::Store(kStoreKey, list_data); }

void Lean_English::Btn_Topic(int id) {
    // Set before the lock check, because Yes_Unlock reads the topic from here.
    count_select = id;
    if (!list_data.IsUnlocked(id)) {
        Yes_Unlock();
        return;
    }
    SetShown(menu, false);
    SetShown(gplay, true);
}

void Lean_English::Yes_Unlock() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsReady()) {
        SetShown(pn_unlock, false);
        SetShown(pn_nointernet, true);
        return;
    }
    Ref<Lean_English> self(this);
    const int topic = count_select;
    // The ad service keeps the action after it runs: a repeated reward notification must not
    // unlock and open a second time.
    auto spent = std::make_shared<bool>(false);
    ads->ShowRewardVideo(
        [self, topic, spent] {
            Lean_English* english = self.get();
            if (*spent || !english) return;
            *spent = true;
            // The topic asked for, even if another button was pressed while the video closed.
            english->Invoke("HandleSongComplete", kUnlockDelay, [english, topic] {
                // HandleSongComplete unlocks whatever count_select names, so it is set back first:
                // with topic 2 asked for and 4 pressed since, topic 2 is unlocked.
                english->count_select = topic;
                english->HandleSongComplete();
            });
        },
        kRewardedPosition);
}

void Lean_English::HandleSongComplete() {
    if (!list_data.Unlock(count_select)) return;
    // Load_data reads the record back from storage, so an unlock not saved first would be lost. It
    // also shows the menu and hides the word screen, which is why the switch to the word screen
    // comes after it.
    Save_data();
    Load_data();
    SetShown(menu, false);
    SetShown(gplay, true);
    SetShown(pn_unlock, false);
}

void Lean_English::NO_Unlock() { SetShown(pn_unlock, false); }

void Lean_English::Ok_Internet() { SetShown(pn_nointernet, false); }

void Lean_English::reward_fullads() { ShowAd(kFullAdsPlacement); }

void Lean_English::Back() {
    RemoteConfigController* remote = RemoteConfigController::instance.get().get();
    if (remote && remote->ads_mini_game == 1) ShowAd(kBackPlacement);
    // Only hidden, not destroyed, so ReshowLearnEnglish can activate the same object later.
    SetShown(scene, false);
    if (MenuDemoControl* hub = MenuDemoControl::Instance.get().get()) {
        SetShown(hub->menu, true);
        hub->set_rate();
    }
}

}  // namespace kp
