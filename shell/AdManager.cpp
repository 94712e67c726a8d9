/*
 * Passes the app's ad requests to the ad network and logs how they went. Awake registers the live
 * instance and initialises the network; Start subscribes the listener and schedules the first
 * interstitial load, and later loads follow a close or a failed load. A rewarded video leaves its
 * action in the static `rewarded`, and the network's reward notice runs it through a delayed
 * GetReward. In family mode interstitial requests are dropped and reward actions run at once, both
 * without a network call or an event.
 */
#include "shell/AdManager.h"

#include <array>
#include <limits>

#include "engine/core/Log.h"
#include "engine/services/AdSettings.h"
#include "engine/services/Services.h"
#include "shell/AnalyticsManager.h"
#include "shell/ParentsArea.h"

namespace kp {
namespace {

// The position names sent as "status_Ad_position": when the ad is shown, and when it is not.
struct PositionNames {
    const char* shown;
    const char* missing;
};

// The order is the interface: ShowAdUnit's index picks the entry, so a new placement belongs at
// the end. Only the last entry has two different names: placement 18 reports "firework80" when an
// ad was shown and "firework30" when none was ready.
constexpr std::array<PositionNames, 19> kInterstitialPlacements{{
    {"win_GraftPicture", "win_GraftPicture"},
    {"play_draw", "play_draw"},
    {"play_GraftPicture", "play_GraftPicture"},
    {"play_english", "play_english"},
    {"play_FruitNinja", "play_FruitNinja"},
    {"play_firework", "play_firework"},
    {"play_unicorn", "play_unicorn"},
    {"play_dreshup", "play_dreshup"},
    {"win_tapballon", "win_tapballon"},
    {"win_english", "win_english"},
    {"tap_phone", "tap_phone"},
    {"15tap_music", "15tap_music"},
    {"ads_reward", "ads_reward"},
    {"babyphone", "babyphone"},
    {"play_ballon", "play_ballon"},
    {"play_music", "play_music"},
    {"start_app", "start_app"},
    {"win_draw", "win_draw"},
    {"firework80", "firework30"},
}};

// Indexed by ShowRewardVideo's position, so the order must stay as callers know it. Only position
// 1 has names that differ between the two outcomes.
constexpr std::array<PositionNames, 11> kRewardedPositions{{
    {"unlock_imgGraft", "unlock_imgGraft"},
    {"unlock_imgDreshup", "unlock_img Dreshup"},
    {"unlock_imgEnglish", "unlock_imgEnglish"},
    {"unlock_imgUnicorn", "unlock_imgUnicorn"},
    {"unlock_gamedraw", "unlock_gamedraw"},
    {"unlock_gamedreshup", "unlock_gamedreshup"},
    {"unlock_gamemusic", "unlock_gamemusic"},
    {"unlock_gamefruit", "unlock_gamefruit"},
    {"unlock_gamefirework", "unlock_gamefirework"},
    {"unlock_gameenglish", "unlock_gameenglish"},
    {"unlock_gameunicorn", "unlock_gameunicorn"},
}};

// The table entry for `index`, or nullptr outside it.
template <std::size_t N>
const PositionNames* Entry(const std::array<PositionNames, N>& table, int index) {
    // The sign is tested first because a negative index cast to size_t becomes a huge number. For
    // the 19 interstitial placements, 18 is the last valid index and 19 gives nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

void LogImpression(const char* action, const char* position, const char* status) {
    // Without a live AnalyticsManager the event is dropped and the ad request goes on as usual.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogAdsImpress(action, position, status);
}

}  // namespace

RunStatic<Ref<AdManager>> AdManager::instance;
RunStatic<AdManager::Action> AdManager::rewarded;
RunStatic<float> AdManager::countdown;
RunStatic<std::int32_t> AdManager::timeAdsCount;
RunStatic<bool> AdManager::canForceAds{true};

const ClassInfo& AdManager::StaticClass() {
    static const ClassInfo info("AdManager", {
                                                 KP_OP(AdManager, InitAds),
                                                 KP_OP(AdManager, IsReady),
                                                 KP_OP(AdManager, IsReadySkip),
                                                 KP_OP(AdManager, ShowAdUnit),
                                                 KP_OP(AdManager, InitInter),
                                                 KP_OP(AdManager, SetCountDown),
                                                 KP_OP(AdManager, EndCountDown),
                                                 KP_OP(AdManager, GetReward),
                                             });
    return info;
}

AdManager::AdManager() : adsID(AdSettings::ApplicationKey()) {}

void AdManager::Awake() {
    // The first AdManager to wake becomes the live one; a later one finds it here and asks for its
    // own destruction.
    if (!instance.get().get()) {
        instance = Ref<AdManager>(this);
    } else if (instance.get().get() != this) {
        Destroy(this);
    }
    gameObject()->world().DontDestroyOnLoad(gameObject());
    SetCountDown();
    InitAds();
}

void AdManager::Start() {
    // A duplicate on its way out must not take the live service's subscription.
    if (instance.get().get() != this) return;
    // The first load waits five seconds; after that InterstitialClosed and InterstitialLoadFailed
    // ask for the next ones.
    Invoke("InitInter", 5.f);
    Services::Ads().SetListener(&listener_);
    subscribed_ = true;
}

void AdManager::OnDestroy() {
    // Only the object that subscribed may clear the listener, otherwise a destroyed duplicate
    // would cut the live one off from the network. The listener is a member of this object, so the
    // service must let go of it here.
    if (!subscribed_) return;
    Services::Ads().SetListener(nullptr);
    subscribed_ = false;
}

void AdManager::OnApplicationPause(bool paused) { Services::Ads().OnApplicationPause(paused); }

void AdManager::InitAds() {
    AdNetwork& ads = Services::Ads();
    ads.Init(adsID, {AdUnitKind::RewardedVideo, AdUnitKind::Interstitial});
    ads.SetNetworkStateTracking(true);
    ads.ValidateIntegration();
}

// Family mode: every lock opens without a video, so a locked button always finds one "ready".
bool AdManager::IsReady() { return ParentsSettings::FamilyMode() || Services::Ads().IsRewardedVideoAvailable(); }

// Family mode answers the opposite way to IsReady: no interstitial is ever ready, so callers that
// ask first simply move on.
bool AdManager::IsReadySkip() { return !ParentsSettings::FamilyMode() && Services::Ads().IsInterstitialReady(); }

void AdManager::ShowAdUnit(int index) {
    if (ParentsSettings::FamilyMode()) {
        Debug::Log("family mode: no interstitial asked for placement " + std::to_string(index));
        return;
    }
    const PositionNames* names = Entry(kInterstitialPlacements, index);
    // An index outside the table gives null names: a ready interstitial is still shown, but no
    // event is logged.
    if (Services::Ads().IsInterstitialReady()) {
        Services::Ads().ShowInterstitial();
        if (names) LogImpression("force_ads", names->shown, "Successd");
    } else if (names) {
        LogImpression("force_ads", names->missing, "Fail");
    }
}

void AdManager::ShowRewardVideo(Action actionDone, int index) {
    if (ParentsSettings::FamilyMode()) {
        // No video: the unlock runs at once, as the reward would have run it.
        Debug::Log("family mode: unlocked without a video, position " + std::to_string(index));
        if (actionDone) actionDone();
        return;
    }
    const PositionNames* names = Entry(kRewardedPositions, index);
    if (Services::Ads().IsRewardedVideoAvailable()) {
        // Stored before the video starts, so a reward reported during the call already finds its
        // action. When no video is available, `actionDone` is dropped and the action stored
        // earlier stays in place.
        rewarded = std::move(actionDone);
        Services::Ads().ShowRewardedVideo();
        if (names) LogImpression("ads_reward", names->shown, "Succceed");
    } else if (names) {
        LogImpression("ads_reward", names->missing, "Fail");
    }
}

void AdManager::InitInter() { Services::Ads().LoadInterstitial(); }

void AdManager::SetCountDown() {
    timeAdsCount = interstitialCount;
    countdown = interstitialTime;
    // The value does not tick down: with the default of 3 it stays 3 for three seconds, then
    // EndCountDown sets it to -1.
    Invoke("EndCountDown", countdown.get());
}

void AdManager::EndCountDown() { countdown = -1.f; }

void AdManager::GetReward() {
    // Calling an empty std::function throws, hence the test. The action is not cleared, so another
    // call runs it again.
    if (rewarded.get()) rewarded.get()();
}

void AdManager::RewardEarned() {
    // Game time: the action waits while the game is paused, and never runs inside the notification.
    if (rewarded.get()) Invoke("GetReward", 0.3f);
}

void AdManager::InterstitialLoadFailed() {
    // Failures one and two each load again at once, and the third stops the retries. The count is
    // not reset by a successful load, so the two retries cover this object's whole life; the limit
    // keeps the counter from overflowing.
    if (failTime < std::numeric_limits<std::int32_t>::max()) ++failTime;
    if (failTime <= 2) InitInter();
}

// The shown interstitial is used up, so the next one is requested as soon as it closes.
void AdManager::InterstitialClosed() { InitInter(); }

// The listener only forwards to its owner; the placement name is ignored, since the action to run
// is already in `rewarded`.
void AdManager::NetworkListener::OnRewardedVideoRewarded(const std::string&) { owner_.RewardEarned(); }
void AdManager::NetworkListener::OnInterstitialLoadFailed(const std::string&) { owner_.InterstitialLoadFailed(); }
void AdManager::NetworkListener::OnInterstitialClosed() { owner_.InterstitialClosed(); }

}  // namespace kp
