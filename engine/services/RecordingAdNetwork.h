// services: test double of the ad network. Records every call; tests fire notifications on Listener().
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AdNetwork.h"

namespace kp {

class RecordingAdNetwork final : public AdNetwork {
public:
    void SetListener(AdNetworkListener* listener) override;
    void Init(const std::string& appKey, const std::vector<AdUnitKind>& units) override;
    void SetNetworkStateTracking(bool on) override;
    void ValidateIntegration() override;
    bool IsRewardedVideoAvailable() const override;
    bool IsInterstitialReady() const override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override;

    // What the two queries answer; showing changes neither.
    void SetRewardedAvailable(bool available);
    void SetInterstitialReady(bool ready);

    // "init <key>", "network_state_tracking on|off", "validate_integration", "load",
    // "show_interstitial", "show_rewarded", "pause", "resume", in call order.
    const std::vector<std::string>& Calls() const;
    int CountOf(std::string_view call) const;
    const std::vector<AdUnitKind>& InitUnits() const;
    AdNetworkListener* Listener() const;

private:
    AdNetworkListener* listener_ = nullptr;
    bool rewardedAvailable_ = false;
    bool interstitialReady_ = false;
    std::vector<std::string> calls_;
    std::vector<AdUnitKind> initUnits_;
};

}  // namespace kp
