// services: the ad network seen by the ad service: rewarded videos and interstitials, notifications on the main thread.
#pragma once
#include <string>
#include <vector>

namespace kp {

enum class AdUnitKind { RewardedVideo, Interstitial };

// Declared in the order the ad service subscribes them. Every notification arrives on the main
// thread at a queue drain, never inside the call that caused it.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnRewardedVideoOpened() {}
    virtual void OnRewardedVideoClosed() {}
    virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
    virtual void OnRewardedVideoStarted() {}
    virtual void OnRewardedVideoEnded() {}
    virtual void OnRewardedVideoRewarded(const std::string& /*placement*/) {}
    virtual void OnRewardedVideoShowFailed(const std::string& /*error*/) {}
    virtual void OnInterstitialReady() {}
    virtual void OnInterstitialLoadFailed(const std::string& /*error*/) {}
    virtual void OnInterstitialShowSucceeded() {}
    virtual void OnInterstitialShowFailed(const std::string& /*error*/) {}
    virtual void OnInterstitialClicked() {}
    virtual void OnInterstitialOpened() {}
    virtual void OnInterstitialClosed() {}
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // One listener; nullptr unsubscribes. Notifications already queued go to whoever is set at delivery.
    virtual void SetListener(AdNetworkListener* listener) = 0;
    virtual void Init(const std::string& appKey, const std::vector<AdUnitKind>& units) = 0;
    virtual void SetNetworkStateTracking(bool on) = 0;
    virtual void ValidateIntegration() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void LoadInterstitial() = 0;
    // Shows the loaded interstitial and consumes it.
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace kp
