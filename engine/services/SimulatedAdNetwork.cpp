/*
 * Plays an ad network without any real ads: calls and run-time setters change one shared state,
 * and the listener hears of it through steps posted to the main thread queue. Init has to come
 * first, because loads fail and rewarded videos stay unavailable until then. A successful show
 * marks the ad as on screen at once, and CloseShownAd is what clears the mark, so two ads are
 * never shown together. Conditions are checked when a call is made, but the listener is looked up
 * when the step runs.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace kp {

namespace {
constexpr const char* kRewardPlacement = "DefaultRewardedVideo";
}

// Shared with queued steps so that a step drained after the network is gone does nothing.
struct SimulatedAdNetwork::State {
    // Not owned. Queued steps read it as they run, so it must be set to null before the listener
    // is destroyed.
    AdNetworkListener* listener = nullptr;
    bool initialised = false;
    bool fills = true;
    bool rewardedAvailable = true;
    bool interstitialReady = false;
    ShownAdKind shown = ShownAdKind::None;
};

SimulatedAdNetwork::SimulatedAdNetwork(MainThreadQueuePtr queue)
    : queue_(std::move(queue)), state_(std::make_shared<State>()) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::SetListener(AdNetworkListener* listener) { state_->listener = listener; }

void SimulatedAdNetwork::Init(const std::string& appKey, const std::vector<AdUnitKind>& /*units*/) {
    Trace("init " + appKey);
    // A repeated Init is still traced but sends no second availability notification.
    if (state_->initialised) return;
    state_->initialised = true;
    bool available = state_->rewardedAvailable;
    Notify([available](AdNetworkListener& l) { l.OnRewardedVideoAvailabilityChanged(available); });
}

void SimulatedAdNetwork::SetNetworkStateTracking(bool /*on*/) {}

void SimulatedAdNetwork::ValidateIntegration() { Debug::Log("ads: simulated network, integration ok"); }

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const {
    return state_->initialised && state_->rewardedAvailable && state_->shown == ShownAdKind::None;
}

bool SimulatedAdNetwork::IsInterstitialReady() const { return state_->interstitialReady; }

void SimulatedAdNetwork::LoadInterstitial() {
    Trace("load");
    if (!state_->initialised) {
        Notify([](AdNetworkListener& l) { l.OnInterstitialLoadFailed("network not initialised"); });
        return;
    }
    if (!state_->fills) {
        Notify([](AdNetworkListener& l) { l.OnInterstitialLoadFailed("no fill"); });
        return;
    }
    // Readiness changes inside the queued step and before the callback, so a listener that shows
    // the ad straight from OnInterstitialReady finds it loaded.
    Post([](State& s) {
        s.interstitialReady = true;
        if (s.listener) s.listener->OnInterstitialReady();
    });
}

void SimulatedAdNetwork::ShowInterstitial() {
    Trace("show_interstitial");
    if (state_->shown != ShownAdKind::None) {
        Notify([](AdNetworkListener& l) { l.OnInterstitialShowFailed("another ad is on screen"); });
        return;
    }
    if (!state_->interstitialReady) {
        Notify([](AdNetworkListener& l) { l.OnInterstitialShowFailed("no interstitial loaded"); });
        return;
    }
    // Showing uses up the loaded ad, so the next show needs another load.
    state_->interstitialReady = false;
    state_->shown = ShownAdKind::Interstitial;
    Notify([](AdNetworkListener& l) { l.OnInterstitialOpened(); });
    Notify([](AdNetworkListener& l) { l.OnInterstitialShowSucceeded(); });
}

void SimulatedAdNetwork::ShowRewardedVideo() {
    Trace("show_rewarded");
    if (!IsRewardedVideoAvailable()) {
        Notify([](AdNetworkListener& l) { l.OnRewardedVideoShowFailed("no rewarded video available"); });
        return;
    }
    // Set before the notifications drain, so a second show call in the same frame already fails.
    state_->shown = ShownAdKind::RewardedVideo;
    Notify([](AdNetworkListener& l) { l.OnRewardedVideoOpened(); });
    Notify([](AdNetworkListener& l) { l.OnRewardedVideoStarted(); });
}

void SimulatedAdNetwork::OnApplicationPause(bool paused) { Trace(paused ? "pause" : "resume"); }

void SimulatedAdNetwork::SetInterstitialFill(bool fills) { state_->fills = fills; }

void SimulatedAdNetwork::SetRewardedAvailable(bool available) {
    if (state_->rewardedAvailable == available) return;
    state_->rewardedAvailable = available;
    // A change made before Init is only stored; Init then announces the stored value.
    if (!state_->initialised) return;
    Notify([available](AdNetworkListener& l) { l.OnRewardedVideoAvailabilityChanged(available); });
}

void SimulatedAdNetwork::ReportReward() {
    Notify([](AdNetworkListener& l) { l.OnRewardedVideoRewarded(kRewardPlacement); });
}

void SimulatedAdNetwork::CloseShownAd() {
    // The mark is cleared before the listener is told, so a new ad can be shown from the closed
    // callback. A second close finds None and only logs.
    ShownAdKind shown = std::exchange(state_->shown, ShownAdKind::None);
    if (shown == ShownAdKind::Interstitial) {
        Notify([](AdNetworkListener& l) { l.OnInterstitialClosed(); });
    } else if (shown == ShownAdKind::RewardedVideo) {
        Notify([](AdNetworkListener& l) { l.OnRewardedVideoEnded(); });
        Notify([](AdNetworkListener& l) { l.OnRewardedVideoClosed(); });
    } else {
        Debug::Log("ads: close asked with no ad on screen");
    }
}

ShownAdKind SimulatedAdNetwork::ShownAd() const { return state_->shown; }

void SimulatedAdNetwork::SetCallObserver(CallObserver observer) { observer_ = std::move(observer); }

void SimulatedAdNetwork::Post(std::function<void(State&)> step) {
    // The queue holds only a weak pointer, so pending steps do not keep the state alive. The lock
    // taken in the step keeps it alive for that step, even if the callback destroys the network.
    std::weak_ptr<State> weak = state_;
    queue_->Post([weak, step = std::move(step)] {
        if (auto state = weak.lock()) step(*state);
    });
}

void SimulatedAdNetwork::Notify(std::function<void(AdNetworkListener&)> notification) {
    Post([notification = std::move(notification)](State& s) {
        if (s.listener) notification(*s.listener);
    });
}

void SimulatedAdNetwork::Trace(std::string_view call) {
    if (observer_) observer_(call);
}

}  // namespace kp
