// services: the built-in ad network. Fill, availability and rewards are set at run time; the
// desktop app draws a placeholder card for ShownAd() and closes it with CloseShownAd().
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/AdNetwork.h"

namespace kp {

enum class ShownAdKind { None, Interstitial, RewardedVideo };

class SimulatedAdNetwork final : public AdNetwork {
public:
    // Receives "init <key>", "load", "show_interstitial", "show_rewarded", "pause", "resume".
    using CallObserver = std::function<void(std::string_view call)>;

    explicit SimulatedAdNetwork(MainThreadQueuePtr queue);
    ~SimulatedAdNetwork() override;

    void SetListener(AdNetworkListener* listener) override;
    void Init(const std::string& appKey, const std::vector<AdUnitKind>& units) override;
    void SetNetworkStateTracking(bool on) override;
    void ValidateIntegration() override;
    bool IsRewardedVideoAvailable() const override;
    bool IsInterstitialReady() const override;
    // Completes at a later drain: ready when the fill setting (read now) is on, load failed otherwise.
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override;

    void SetInterstitialFill(bool fills);
    // A change after Init is announced with the availability notification.
    void SetRewardedAvailable(bool available);
    // The network reports the reward, whether or not a video was started.
    void ReportReward();
    // Closes the ad on screen: ended and closed for a video, closed for an interstitial.
    void CloseShownAd();
    ShownAdKind ShownAd() const;
    void SetCallObserver(CallObserver observer);

private:
    struct State;
    void Post(std::function<void(State&)> step);
    void Notify(std::function<void(AdNetworkListener&)> notification);
    void Trace(std::string_view call);

    MainThreadQueuePtr queue_;
    std::shared_ptr<State> state_;
    CallObserver observer_;
};

}  // namespace kp
