// shell: the app's one gateway to the ad network: interstitials by placement, rewarded videos by
// position with a reward action, every request reported as an "ads_impress" event.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"
#include "engine/services/AdNetwork.h"
#include "shell/Singleton.h"

namespace kp {

class AdManager : public Singleton<AdManager> {
    KP_CLASS(AdManager)
public:
    using Action = std::function<void()>;

    // The live ad service, set when created.
    static RunStatic<Ref<AdManager>> instance;
    // The reward action of the last rewarded video started; kept after it runs.
    static RunStatic<Action> rewarded;
    // interstitialTime from creation, -1 once that many seconds have passed.
    static RunStatic<float> countdown;
    static RunStatic<std::int32_t> timeAdsCount;
    static RunStatic<bool> canForceAds;

    std::int32_t interstitialCount = 5;
    float interstitialTime = 3.f;

    AdManager();

    // Initialises the network with the application key, rewarded video first, then interstitial.
    void InitAds();
    // A rewarded video is available now.
    bool IsReady();
    // An interstitial is ready now.
    bool IsReadySkip();
    // Interstitial request for placement 0..18; shows one if ready and logs the request.
    void ShowAdUnit(int index);
    // Rewarded video request for position 0..10; `actionDone` runs 0.3 s after the reward.
    void ShowRewardVideo(Action actionDone, int index);
    void InitInter();
    void SetCountDown();
    void EndCountDown();
    // Runs the stored reward action.
    void GetReward();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    class NetworkListener final : public AdNetworkListener {
    public:
        explicit NetworkListener(AdManager& owner) : owner_(owner) {}
        void OnRewardedVideoRewarded(const std::string& placement) override;
        void OnInterstitialLoadFailed(const std::string& error) override;
        void OnInterstitialClosed() override;

    private:
        AdManager& owner_;
    };

    void RewardEarned();
    void InterstitialLoadFailed();
    void InterstitialClosed();

    std::string adsID;
    std::int32_t failTime = 0;
    NetworkListener listener_{*this};
    bool subscribed_ = false;
};

}  // namespace kp
