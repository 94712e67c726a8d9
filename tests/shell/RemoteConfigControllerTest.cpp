/*
 * Drives the remote configuration controller through launch, fetch and failure against a fake
 * service. Values travel from the service into two integer fields and on into stored settings,
 * which seed the fields at the next creation. Loading the launch scene creates the controller; the
 * frames that follow let its service callbacks arrive. Tests set server values, stored settings or
 * a fetch outcome beforehand, then compare fields, cache and log.
 */
#include "shell/RemoteConfigController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/shell/ShellServicesTest.h"

namespace kp {
namespace {

using ::testing::ElementsAre;

class RemoteConfigControllerTest : public test::ShellServicesTest {
protected:
    RemoteConfigControllerTest() {
        world->scenes().Add("Launch", [](World& w) {
            w.CreateObject("remoteConfigController")->AddComponent<RemoteConfigController>();
        });
        // Contains no controller, so one found after this scene loads must have survived from the
        // launch scene.
        world->scenes().Add("Menu", [](World& w) { w.CreateObject("Menu"); });
    }
    // The instance is available as soon as the load returns, before a frame has run, so callers
    // can inspect the state left by creation alone.
    RemoteConfigController& Launch() {
        world->scenes().LoadScene("Launch");
        return *RemoteConfigController::instance.get();
    }
    // Keeps lines containing "rc " or "Fetch", in log order. "ActivateFetched complete" qualifies
    // through the second pattern.
    std::vector<std::string> RcLines() const {
        std::vector<std::string> out;
        for (const std::string& l : log.lines())
            if (l.find("rc ") != std::string::npos || l.find("Fetch") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(RemoteConfigControllerTest, FreshInstallWithoutTheServiceKeepsBothSwitchesAtZero) {
    remote.SetDependencyStatus(DependencyStatus::UnavailableOther);
    RemoteConfigController& rc = Launch();
    Frames(3);
    EXPECT_EQ(rc.ads_mini_game, 0);
    EXPECT_EQ(rc.ads_start, 0);
    EXPECT_FALSE(rc.IsFetch);
    // An unavailable dependency stops the sequence before a fetch is requested, so the fields keep
    // their zero defaults.
    EXPECT_EQ(remote.FetchCount(), 0);
    EXPECT_TRUE(log.Contains("UnavailableOther"));
    EXPECT_THAT(RcLines(), ElementsAre("google rc failed"));
}

TEST_F(RemoteConfigControllerTest, ACompletedFetchSetsTheFieldsAndTheCache) {
    remote.SetServerValue("ads_mini_game", 1.0);
    // The server key differs from the field and the stored key: "startapp_ads" feeds `ads_start`,
    // which is cached as "ads_start".
    remote.SetServerValue("startapp_ads", 1.0);
    int announced = 0;
    RemoteConfigController::OnFetchDone = [&] { ++announced; };
    RemoteConfigController& rc = Launch();
    Frames(3);
    EXPECT_EQ(rc.ads_mini_game, 1);
    EXPECT_EQ(rc.ads_start, 1);
    EXPECT_TRUE(rc.IsFetch);
    EXPECT_EQ(Prefs::GetInt("ads_mini_game"), 1);
    EXPECT_EQ(Prefs::GetInt("ads_start"), 1);
    EXPECT_TRUE(remote.Settings().developerMode);
    EXPECT_EQ(remote.LastCacheExpiration(), 0.0);
    // The completion callback fires once for one successful fetch.
    EXPECT_EQ(announced, 1);
    EXPECT_THAT(RcLines(), ElementsAre("google rc going to sync", "Fetch completed", "ActivateFetched complete"));
}

TEST_F(RemoteConfigControllerTest, RemoteNumbersAreTruncatedTowardZeroAndClampedTo32Bits) {
    struct Case {
        double remote;
        int expected;
    };
    // Truncation differs from flooring for negatives: -1.7 becomes -1, not -2. Values such as 1e12
    // do not fit an int, and converting them directly is undefined in C++, so the limits must be
    // applied before the cast. NaN compares false with both limits and needs its own result, 0.
    const std::vector<Case> cases = {
        {0.9, 0},
        {1.7, 1},
        {-1.7, -1},
        {2.0, 2},
        {1e12, INT_MAX},
        {-1e12, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), INT_MAX},
    };
    RemoteConfigController& rc = Launch();
    Frames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE("remote value " + std::to_string(c.remote));
        remote.SetServerValue("ads_mini_game", c.remote);
        remote.SetServerValue("startapp_ads", c.remote);
        // One controller serves all the cases, so each fetch must overwrite what the previous case
        // left in the fields and the cache.
        rc.Fetch();
        Frames(1);
        EXPECT_EQ(rc.ads_mini_game, c.expected);
        EXPECT_EQ(rc.ads_start, c.expected);
        EXPECT_EQ(Prefs::GetInt("ads_start"), c.expected);
    }
}

TEST_F(RemoteConfigControllerTest, CachedSwitchesHoldFromCreationAndSurviveAFailedFirstFetch) {
    Prefs::SetInt("ads_mini_game", 1);
    // A value of 3 differs from the other switch, so swapped keys would show, and it proves the
    // number is not reduced to 0 or 1.
    Prefs::SetInt("ads_start", 3);
    remote.SetFetchOutcome(FetchStatus::Faulted);
    int announced = 0;
    RemoteConfigController::OnFetchDone = [&] { ++announced; };
    RemoteConfigController& rc = Launch();
    // Checked before a frame runs, so these values can only come from the stored settings.
    EXPECT_EQ(rc.ads_mini_game, 1);
    EXPECT_EQ(rc.ads_start, 3);
    Frames(3);
    EXPECT_TRUE(log.Contains("Fetch failed"));
    EXPECT_EQ(rc.ads_mini_game, 1);
    EXPECT_EQ(rc.ads_start, 3);
    EXPECT_EQ(Prefs::GetInt("ads_start"), 3);
    EXPECT_FALSE(rc.IsFetch);
    // A failed fetch leaves the cache alone and does not announce completion.
    EXPECT_EQ(announced, 0);
}

TEST_F(RemoteConfigControllerTest, AFailedFetchAfterASuccessCopiesTheLastActivatedValues) {
    remote.SetServerValue("startapp_ads", 1.0);
    RemoteConfigController& rc = Launch();
    Frames(3);
    ASSERT_EQ(rc.ads_start, 1);
    // The server now offers 0, but the cancelled fetch never activates it. Copying the active
    // values again therefore gives 1.
    remote.SetServerValue("startapp_ads", 0.0);
    remote.SetFetchOutcome(FetchStatus::Cancelled);
    rc.InitData();
    Frames(1);
    EXPECT_EQ(rc.ads_start, 1);
    EXPECT_TRUE(rc.IsFetch);  // never goes back
}

TEST_F(RemoteConfigControllerTest, AFetchCompletingAfterTheLaunchSceneClosedStillUpdatesFieldsAndCache) {
    // Holds the fetch open so that the test, not the frame loop, decides when it completes.
    remote.SetHoldFetches(true);
    remote.SetServerValue("ads_mini_game", 1.0);
    Launch();
    Frames(2);
    world->scenes().LoadScene("Menu");
    Frames(1);
    ASSERT_TRUE(remote.CompleteFetch());
    // Looked up again through the static reference, which would be empty had the controller gone
    // with its scene.
    RemoteConfigController* rc = RemoteConfigController::instance.get().get();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->ads_mini_game, 1);
    EXPECT_EQ(Prefs::GetInt("ads_mini_game"), 1);
}

TEST_F(RemoteConfigControllerTest, GetInstanceReturnsTheLiveHolderOrMakesOne) {
    RemoteConfigController& rc = Launch();
    EXPECT_EQ(RemoteConfigController::GetInstance(), &rc);
    // Saved before destruction, since the object cannot be read afterwards. IDs are compared
    // because a new object could reuse the old address.
    const int first = rc.GetInstanceID();
    Object::Destroy(rc.gameObject());
    Frames(1);
    RemoteConfigController* made = RemoteConfigController::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetInstanceID(), first);
    // Asking again must return the replacement rather than make another.
    EXPECT_EQ(RemoteConfigController::GetInstance(), made);
}

}  // namespace
}  // namespace kp
