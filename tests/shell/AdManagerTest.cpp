/*
 * Runs the advertising service in a small world against a recording network and checks the calls
 * it makes, the events it logs and the static fields it publishes. Launch() loads a scene holding
 * the service and steps one frame, so the times in the tests count from the end of that frame.
 * Reports from the network travel the other way: Notify queues them, and nothing reaches the
 * service until a later Frames or Seconds call drains the queue. Rewarded videos tie both
 * directions together, since showing one stores an action that a later report runs.
 */
#include "shell/AdManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdSettings.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdManagerTest : public test::ShellServicesTest {
protected:
    AdManagerTest() {
        world->scenes().Add("Launch", [](World& w) { w.CreateObject("Ads")->AddComponent<AdManager>(); });
        // This scene holds no service, so whatever is still published after loading it has
        // outlived the launch scene.
        world->scenes().Add("Menu", [](World& w) { w.CreateObject("Menu"); });
    }
    // The launch scene and the service's first frame.
    AdManager& Launch() {
        world->scenes().LoadScene("Launch");
        Frames(1);
        return *AdManager::instance.get();
    }
    // A notification from the network, delivered at the next frame's queue drain.
    void Notify(std::function<void(AdNetworkListener&)> n) {
        // The listener is looked up when the queued call runs, not when it is posted. If the
        // service unsubscribes in between, the notification is dropped instead of reaching a dead
        // object.
        Post([this, n] {
            if (AdNetworkListener* l = ads.Listener()) n(*l);
        });
    }
    int Loads() const { return ads.CountOf("load"); }
};

TEST_F(AdManagerTest, CreationPublishesSurvivesScenesAndInitialisesTheNetwork) {
    AdManager& manager = Launch();
    // ElementsAre fixes both the order and the full list, so an interstitial load made during the
    // first frame would fail here too.
    EXPECT_THAT(ads.Calls(), ElementsAre("init " + std::string(AdSettings::ApplicationKey()),
                                         "network_state_tracking on", "validate_integration"));
    EXPECT_THAT(ads.InitUnits(), ElementsAre(AdUnitKind::RewardedVideo, AdUnitKind::Interstitial));
    EXPECT_EQ(AdManager::timeAdsCount.get(), 5);
    EXPECT_FLOAT_EQ(AdManager::countdown.get(), 3.f);
    EXPECT_TRUE(AdManager::canForceAds.get());
    EXPECT_EQ(ads.Listener() != nullptr, true);

    world->scenes().LoadScene("Menu");
    Frames(1);
    EXPECT_EQ(AdManager::instance.get().get(), &manager);
    Seconds(3);
    // The countdown goes from 3 to -1 once its time is up, so code that reads it can't wait for
    // exactly 0. It also shows that counting goes on after the launch scene is gone.
    EXPECT_FLOAT_EQ(AdManager::countdown.get(), -1.f);
}

TEST_F(AdManagerTest, FirstInterstitialLoadIsAskedFiveSecondsAfterTheFirstFrame) {
    Launch();
    // 4.9 and then 5.1 seconds bracket the five-second delay without depending on the exact frame
    // in which it runs out.
    Seconds(4.9);
    EXPECT_EQ(Loads(), 0);
    Seconds(0.2);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(AdManagerTest, InterstitialRequestsShowWhenReadyAndLogTheirPlacementName) {
    struct Case {
        int index;
        bool ready;
        std::optional<AnalyticsEvent> logged;
    };
    // Showing and logging are separate decisions. Placement 18 is the last index here that logs a
    // name, while 19, -1 and the int extremes log nothing, yet 19 and -1 still show an
    // interstitial because one is ready. The result words are compared letter by letter, so their
    // spelling has to match the service's.
    const std::vector<Case> cases = {
        {18, true, test::Impression("force_ads", "firework80", "Successd")},
        {18, false, test::Impression("force_ads", "firework30", "Fail")},
        {16, false, test::Impression("force_ads", "start_app", "Fail")},
        {0, true, test::Impression("force_ads", "win_GraftPicture", "Successd")},
        {19, true, std::nullopt},
        {-1, true, std::nullopt},
        {INT_MIN, false, std::nullopt},
        {INT_MAX, false, std::nullopt},
    };
    AdManager& manager = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE("placement " + std::to_string(c.index) + (c.ready ? " ready" : " not ready"));
        analytics.Clear();
        ads.SetInterstitialReady(c.ready);
        // The network's call list grows across the cases, so each case compares against the count
        // taken just before its request. The analytics list is cleared instead.
        const int shownBefore = ads.CountOf("show_interstitial");
        manager.ShowAdUnit(c.index);
        EXPECT_EQ(ads.CountOf("show_interstitial") - shownBefore, c.ready ? 1 : 0);
        if (c.logged)
            EXPECT_THAT(analytics.Events(), ElementsAre(*c.logged));
        else
            EXPECT_THAT(analytics.Events(), IsEmpty());
    }
}

TEST_F(AdManagerTest, RewardedRequestsStoreTheActionOnlyWhenAVideoStarts) {
    struct Case {
        int index;
        bool available;
        std::optional<AnalyticsEvent> logged;
    };
    // Position 10 still logs and 11 doesn't, but a video that is available starts in both cases
    // and its action is stored.
    const std::vector<Case> cases = {
        {1, true, test::Impression("ads_reward", "unlock_imgDreshup", "Succceed")},
        {1, false, test::Impression("ads_reward", "unlock_img Dreshup", "Fail")},
        {10, true, test::Impression("ads_reward", "unlock_gameunicorn", "Succceed")},
        {11, true, std::nullopt},
        {-1, false, std::nullopt},
    };
    AdManager& manager = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.index) + (c.available ? " available" : " not available"));
        analytics.Clear();
        ads.SetRewardedAvailable(c.available);
        int stored = 0;
        // A harmless action goes into the slot first. When no video starts, the call further down
        // runs this one and `stored` stays 0; when one starts, the slot has been overwritten and
        // `stored` becomes 1.
        AdManager::rewarded = [] {};
        const int shownBefore = ads.CountOf("show_rewarded");
        manager.ShowRewardVideo([&stored] { ++stored; }, c.index);
        AdManager::rewarded.get()();
        EXPECT_EQ(stored, c.available ? 1 : 0);
        EXPECT_EQ(ads.CountOf("show_rewarded") - shownBefore, c.available ? 1 : 0);
        if (c.logged)
            EXPECT_THAT(analytics.Events(), ElementsAre(*c.logged));
        else
            EXPECT_THAT(analytics.Events(), IsEmpty());
    }
}

TEST_F(AdManagerTest, TheRewardRunsTheLatestActionOnGameTimeAfterTheNotification) {
    AdManager& manager = Launch();
    ads.SetRewardedAvailable(true);
    std::vector<std::string> ran;
    // Both requests start a video before any reward is reported. There is a single slot for the
    // action, so the second request replaces the first and only "second" may run.
    manager.ShowRewardVideo([&] { ran.push_back("first"); }, 4);
    manager.ShowRewardVideo([&] { ran.push_back("second"); }, 5);
    Notify([](AdNetworkListener& l) { l.OnRewardedVideoRewarded("DefaultRewardedVideo"); });

    world->SetTimeScale(0.f);
    Seconds(1);  // delivered, but game time stands still
    EXPECT_THAT(ran, IsEmpty());
    // The delay before the reward is measured in game time. The second spent at scale 0 adds
    // nothing; after the scale returns to 1, nothing has run by 0.26 seconds and the action has
    // run by 0.32.
    world->SetTimeScale(1.f);
    Seconds(0.26);
    EXPECT_THAT(ran, IsEmpty());
    Seconds(0.06);
    EXPECT_THAT(ran, ElementsAre("second"));
    // A further second shows that one notification runs the action once and doesn't repeat it.
    Seconds(1);
    EXPECT_THAT(ran, ElementsAre("second"));
}

TEST_F(AdManagerTest, ARewardWithNoVideoEverStartedRunsNothing) {
    AdManager& manager = Launch();
    Notify([](AdNetworkListener& l) { l.OnRewardedVideoRewarded("DefaultRewardedVideo"); });
    Frames(1);
    // With an empty slot the notification doesn't even schedule the delayed call, so no empty
    // function can be invoked later.
    EXPECT_FALSE(manager.IsInvoking("GetReward"));
    Seconds(1);
    EXPECT_FALSE(static_cast<bool>(AdManager::rewarded.get()));
}

TEST_F(AdManagerTest, LoadFailuresAreRetriedTwiceThenOnlyAClosedInterstitialLoadsAgain) {
    Launch();
    Seconds(5);
    ASSERT_EQ(Loads(), 1);
    // The first load at five seconds makes the count 1. Two failures each ask again, giving 2 and
    // 3; the third and fourth failures leave it at 3.
    const std::vector<int> loadsAfterEachFailure = {2, 3, 3, 3};
    for (int expected : loadsAfterEachFailure) {
        Notify([](AdNetworkListener& l) { l.OnInterstitialLoadFailed("no fill"); });
        Frames(1);
        EXPECT_EQ(Loads(), expected);
    }
    // Closing an interstitial asks for a load even though the retries are used up, which takes the
    // count from 3 to 4.
    Notify([](AdNetworkListener& l) { l.OnInterstitialClosed(); });
    Frames(1);
    EXPECT_EQ(Loads(), 4);
}

TEST_F(AdManagerTest, WithTheSimulatedNetworkAnUnfilledRunStopsAfterThreeLoads) {
    SimulatedAdNetwork simulated(world->mainQueue());
    simulated.SetInterstitialFill(false);
    int loads = 0;
    // The comparison adds 1 for a call that is exactly "load" and 0 for others, so start-up calls
    // don't enter the count.
    simulated.SetCallObserver([&](std::string_view call) { loads += call == "load"; });
    // The replacement has to be installed before Launch creates the service, so that the service
    // subscribes to this network and not to the recording one.
    Services::Install({&simulated, &remote, &analytics});
    Launch();
    // Seven seconds cover the five-second wait, the first load and both retries, with time left in
    // which a fourth load would show.
    Seconds(7);
    EXPECT_EQ(loads, 3);
    Object::Destroy(AdManager::instance.get()->gameObject());
    Frames(1);  // unsubscribes before `simulated` goes
}

TEST_F(AdManagerTest, PauseIsForwardedAndDestructionUnsubscribes) {
    AdManager& manager = Launch();
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_EQ(ads.CountOf("pause"), 1);
    EXPECT_EQ(ads.CountOf("resume"), 1);

    Object::Destroy(manager.gameObject());
    // The destruction takes effect during this frame. Afterwards the listener is gone and the
    // published reference tests false, so callers must check `instance` before using it.
    Frames(1);
    EXPECT_EQ(ads.Listener(), nullptr);
    EXPECT_FALSE(AdManager::instance.get());
}

TEST_F(AdManagerTest, ASecondServiceRemovesItselfAndLeavesTheSubscriptionAlone) {
    AdManager& manager = Launch();
    AdNetworkListener* subscribed = ads.Listener();
    // The second component is removed within the two frames while its object stays, so the test
    // looks it up by object name and never dereferences `duplicate`.
    AdManager* duplicate = world->CreateObject("More ads")->AddComponent<AdManager>();
    Frames(2);
    EXPECT_EQ(AdManager::instance.get().get(), &manager);
    EXPECT_EQ(world->Find("More ads")->GetComponent<AdManager>(), nullptr);
    EXPECT_EQ(ads.Listener(), subscribed);
    (void)duplicate;
}

}  // namespace
}  // namespace kp
