/*
 * Turns commands into strings in one ordered list, while the availability answers are plain flags
 * set by the test. The two sides are not linked: LoadInterstitial() only adds "load", and
 * IsInterstitialReady() stays false until SetInterstitialReady(true). The availability queries and
 * SetListener() add nothing to the list.
 */
#include "engine/services/RecordingAdNetwork.h"

#include <algorithm>

namespace kp {

void RecordingAdNetwork::SetListener(AdNetworkListener* listener) { listener_ = listener; }

void RecordingAdNetwork::Init(const std::string& appKey, const std::vector<AdUnitKind>& units) {
    calls_.push_back("init " + appKey);
    // Kept apart because the recorded string holds only the key. A second Init() adds another
    // entry but replaces these units.
    initUnits_ = units;
}

void RecordingAdNetwork::SetNetworkStateTracking(bool on) {
    calls_.push_back(on ? "network_state_tracking on" : "network_state_tracking off");
}

void RecordingAdNetwork::ValidateIntegration() { calls_.push_back("validate_integration"); }
bool RecordingAdNetwork::IsRewardedVideoAvailable() const { return rewardedAvailable_; }
bool RecordingAdNetwork::IsInterstitialReady() const { return interstitialReady_; }
void RecordingAdNetwork::LoadInterstitial() { calls_.push_back("load"); }
void RecordingAdNetwork::ShowInterstitial() { calls_.push_back("show_interstitial"); }
void RecordingAdNetwork::ShowRewardedVideo() { calls_.push_back("show_rewarded"); }
void RecordingAdNetwork::OnApplicationPause(bool paused) { calls_.push_back(paused ? "pause" : "resume"); }
void RecordingAdNetwork::SetRewardedAvailable(bool available) { rewardedAvailable_ = available; }
void RecordingAdNetwork::SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
const std::vector<std::string>& RecordingAdNetwork::Calls() const { return calls_; }

// Compares whole strings: after Init("abc"), "init abc" counts 1 and "init" counts 0.
int RecordingAdNetwork::CountOf(std::string_view call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

const std::vector<AdUnitKind>& RecordingAdNetwork::InitUnits() const { return initUnits_; }
AdNetworkListener* RecordingAdNetwork::Listener() const { return listener_; }

}  // namespace kp
