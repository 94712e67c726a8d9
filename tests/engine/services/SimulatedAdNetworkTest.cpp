/*
 * Drives the simulated ad network and checks which notifications a listener hears, in what order
 * and when. Calls change the network's state at once or queue work, but the listener hears nothing
 * until the shared queue is drained. NotificationLog turns each notification into a short string,
 * and Heard drains and empties that log, so every check sees only what is new. A second list,
 * filled by the call observer, records the calls themselves. The last test does the same for the
 * recording network, which it drives by hand.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdSettings.h"
#include "engine/services/RecordingAdNetwork.h"

namespace kp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the order of notifications as plain strings. The placement name and the availability flag
// are kept, while error texts are dropped, so tests do not depend on their wording.
class NotificationLog final : public AdNetworkListener {
public:
    std::vector<std::string> heard;
    void OnRewardedVideoOpened() override { heard.push_back("rv_opened"); }
    void OnRewardedVideoClosed() override { heard.push_back("rv_closed"); }
    void OnRewardedVideoAvailabilityChanged(bool a) override { heard.push_back(a ? "rv_available" : "rv_unavailable"); }
    void OnRewardedVideoStarted() override { heard.push_back("rv_started"); }
    void OnRewardedVideoEnded() override { heard.push_back("rv_ended"); }
    void OnRewardedVideoRewarded(const std::string& p) override { heard.push_back("rv_rewarded " + p); }
    void OnRewardedVideoShowFailed(const std::string&) override { heard.push_back("rv_show_failed"); }
    void OnInterstitialReady() override { heard.push_back("is_ready"); }
    void OnInterstitialLoadFailed(const std::string&) override { heard.push_back("is_load_failed"); }
    void OnInterstitialShowSucceeded() override { heard.push_back("is_show_succeeded"); }
    void OnInterstitialShowFailed(const std::string&) override { heard.push_back("is_show_failed"); }
    void OnInterstitialClicked() override { heard.push_back("is_clicked"); }
    void OnInterstitialOpened() override { heard.push_back("is_opened"); }
    void OnInterstitialClosed() override { heard.push_back("is_closed"); }
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    SimulatedAdNetworkTest() {
        network->SetListener(&log);
        // Set before Init so that the init call is traced as well. The log is cleared after the
        // drain but calls is not, so that list starts with "init" in every test.
        network->SetCallObserver([this](std::string_view call) { calls.emplace_back(call); });
        network->Init(std::string(AdSettings::ApplicationKey()), {AdUnitKind::RewardedVideo, AdUnitKind::Interstitial});
        queue->Drain();
        log.heard.clear();
    }
    // Drains and returns what the listener heard since the last call.
    std::vector<std::string> Heard() {
        queue->Drain();
        return std::exchange(log.heard, {});
    }

    MainThreadQueuePtr queue = std::make_shared<MainThreadQueue>();
    // Declared before network and so destroyed after it, which keeps the listener pointer valid
    // for the network's whole life.
    NotificationLog log;
    std::unique_ptr<SimulatedAdNetwork> network = std::make_unique<SimulatedAdNetwork>(queue);
    std::vector<std::string> calls;
};

TEST_F(SimulatedAdNetworkTest, LoadCompletesAtALaterDrainAndShowingConsumesIt) {
    network->LoadInterstitial();
    // Loading only queues the result: the interstitial becomes ready, and is_ready is heard, at
    // the drain inside Heard.
    EXPECT_FALSE(network->IsInterstitialReady());
    EXPECT_THAT(log.heard, IsEmpty());
    EXPECT_THAT(Heard(), ElementsAre("is_ready"));
    EXPECT_TRUE(network->IsInterstitialReady());

    network->ShowInterstitial();
    // Showing uses up the loaded ad at once, before the notifications are drained.
    EXPECT_FALSE(network->IsInterstitialReady());
    EXPECT_EQ(network->ShownAd(), ShownAdKind::Interstitial);
    EXPECT_THAT(Heard(), ElementsAre("is_opened", "is_show_succeeded"));
    network->CloseShownAd();
    EXPECT_EQ(network->ShownAd(), ShownAdKind::None);
    EXPECT_THAT(Heard(), ElementsAre("is_closed"));

    // Nothing was loaded since the last show, so this one fails.
    network->ShowInterstitial();
    EXPECT_THAT(Heard(), ElementsAre("is_show_failed"));
}

TEST_F(SimulatedAdNetworkTest, NoFillReportsLoadFailure) {
    network->SetInterstitialFill(false);
    network->LoadInterstitial();
    EXPECT_THAT(Heard(), ElementsAre("is_load_failed"));
    EXPECT_FALSE(network->IsInterstitialReady());
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoRunsOpenStartEndCloseAndRewardsOnReport) {
    ASSERT_TRUE(network->IsRewardedVideoAvailable());
    network->ShowRewardedVideo();
    EXPECT_EQ(network->ShownAd(), ShownAdKind::RewardedVideo);
    EXPECT_THAT(Heard(), ElementsAre("rv_opened", "rv_started"));
    // The reward is queued ahead of the close, so it is heard before rv_ended and rv_closed, which
    // both come from closing.
    network->ReportReward();
    network->CloseShownAd();
    EXPECT_THAT(Heard(), ElementsAre("rv_rewarded DefaultRewardedVideo", "rv_ended", "rv_closed"));

    network->ReportReward();  // also without a video on screen
    EXPECT_THAT(Heard(), ElementsAre("rv_rewarded DefaultRewardedVideo"));
}

TEST_F(SimulatedAdNetworkTest, UnavailableRewardedVideoIsAnnouncedAndFailsToShow) {
    network->SetRewardedAvailable(false);
    EXPECT_FALSE(network->IsRewardedVideoAvailable());
    network->ShowRewardedVideo();
    // The first entry comes from the change of availability, the second from the attempt to show.
    EXPECT_THAT(Heard(), ElementsAre("rv_unavailable", "rv_show_failed"));
    EXPECT_EQ(network->ShownAd(), ShownAdKind::None);
}

TEST_F(SimulatedAdNetworkTest, ObserverTracesEverySdkCall) {
    network->LoadInterstitial();
    // The load was never drained, so no interstitial is ready here; the observer still traces the
    // call, whatever comes of it.
    network->ShowInterstitial();
    network->ShowRewardedVideo();
    network->OnApplicationPause(true);
    network->OnApplicationPause(false);
    EXPECT_THAT(calls, ElementsAre("init " + std::string(AdSettings::ApplicationKey()), "load", "show_interstitial",
                                   "show_rewarded", "pause", "resume"));
}

TEST_F(SimulatedAdNetworkTest, QueuedNotificationsAreDroppedOnceNobodyCanReceiveThem) {
    network->LoadInterstitial();
    // The notification was queued while a listener was set, but the listener is looked up at
    // delivery, so removing it now silences it.
    network->SetListener(nullptr);
    EXPECT_THAT(Heard(), IsEmpty());

    network->SetListener(&log);
    network->LoadInterstitial();
    network.reset();
    // The queued task outlives the network and still counts as run, but it must notice that its
    // owner is gone and deliver nothing.
    EXPECT_EQ(queue->Drain(), 1);
    EXPECT_THAT(log.heard, IsEmpty());
}

TEST(RecordingAdNetwork, RecordsCallsAndHandsOutTheListener) {
    RecordingAdNetwork network;
    NotificationLog log;
    network.SetListener(&log);
    network.Init("abc", {AdUnitKind::RewardedVideo, AdUnitKind::Interstitial});
    network.SetNetworkStateTracking(true);
    network.ValidateIntegration();
    network.LoadInterstitial();
    network.LoadInterstitial();
    EXPECT_THAT(network.Calls(),
                ElementsAre("init abc", "network_state_tracking on", "validate_integration", "load", "load"));
    EXPECT_EQ(network.CountOf("load"), 2);
    EXPECT_THAT(network.InitUnits(), ElementsAre(AdUnitKind::RewardedVideo, AdUnitKind::Interstitial));
    // The recording network sends nothing by itself; a test takes the listener from it and raises
    // the notification directly.
    network.Listener()->OnInterstitialClosed();
    EXPECT_THAT(log.heard, ElementsAre("is_closed"));
}

}  // namespace
}  // namespace kp
