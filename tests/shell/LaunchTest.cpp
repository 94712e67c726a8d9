/*
 * Follows the start of the application from the launch scene to the menu, together with the splash
 * and loading screens that move between scenes by timers. A hook records the name of each loaded
 * scene, and most tests compare that list just before and just after a delay should end. The
 * length of the launch wait and its interstitial depend on a stored first-run value and a remote
 * switch, so both must be set before the launch scene is loaded. Later tests cover missing
 * services, repeated services and timers that run while the game is paused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/services/AdSettings.h"
#include "shell/AdManager.h"
#include "shell/AudioControl.h"
#include "shell/LoadingScenesControll.h"
#include "shell/Logo.h"
#include "shell/RemoteConfigController.h"
#include "shell/SPL.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Scenes: 0 the launch scene, 1 the menu, then a plain target for the splash and the loading screen.
class LaunchTest : public test::ShellServicesTest {
protected:
    LaunchTest() {
        // Scenes are numbered in the order they are added. LoadScene(0) below relies on this one
        // being first.
        world->scenes().Add("Launch", [](World& w) {
            w.CreateObject("adManager")->AddComponent<AdManager>();
            w.CreateObject("remoteConfigController")->AddComponent<RemoteConfigController>();
            w.CreateObject("spl")->AddComponent<SPL>();
        });
        world->scenes().Add("Menu", [](World& w) { w.CreateObject("Menu"); });
        world->scenes().Add("Target", [](World& w) { w.CreateObject("Target"); });
        world->hooks().sceneLoaded = [this](const std::string& name, int) { loads.push_back(name); };
    }
    std::vector<std::string> LoadedNames() const { return loads; }
    std::vector<std::string> loads;
};

// One launch: what is stored and served beforehand, how many seconds pass before the menu opens,
// and whether an interstitial is shown on the way.
struct LaunchCase {
    const char* what;
    std::optional<int> tutorial;  // stored before the launch; nullopt = absent
    double startappRemote;
    double wait;
    bool asksForTheAd;
};

class LaunchWaitTest : public LaunchTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchWaitTest, WaitAndStartOfAppInterstitialFollowTheFirstRunFlagAndTheRemoteSwitch) {
    const LaunchCase& c = GetParam();
    // An interstitial is ready in each case, so when none is shown it was never asked for.
    ads.SetInterstitialReady(true);
    // An absent value is left absent here, which is different from storing 0.
    if (c.tutorial) Prefs::SetInt("Tutorial", *c.tutorial);
    remote.SetServerValue("startapp_ads", c.startappRemote);

    world->scenes().LoadScene(0);
    Frames(1);  // the first frame: Start arranges the wait
    // An absent value has become 0 after the first frame, and a stored one is unchanged. The
    // launch itself doesn't mark the first run as finished.
    EXPECT_EQ(Prefs::GetInt("Tutorial", -1), c.tutorial.value_or(0));
    // For a wait of 2 seconds, the menu must not be loaded after 1.9 and must be loaded after 2.1.
    Seconds(c.wait - 0.1);
    EXPECT_THAT(LoadedNames(), ElementsAre("Launch"));
    Seconds(0.2);
    EXPECT_THAT(LoadedNames(), ElementsAre("Launch", "Menu"));
    EXPECT_EQ(ads.CountOf("show_interstitial"), c.asksForTheAd ? 1 : 0);
    if (c.asksForTheAd)
        EXPECT_THAT(analytics.Events(), ElementsAre(test::Impression("force_ads", "start_app", "Successd")));
    else
        EXPECT_THAT(analytics.Events(), IsEmpty());
}

// With a first-run value that is absent or 0, the wait is 2 seconds and no interstitial is shown
// even though the switch is 0. With 1 stored, the wait is 5 seconds, switch 0 shows the
// interstitial, and both 1 and 7 suppress it.
INSTANTIATE_TEST_SUITE_P(Launches, LaunchWaitTest,
                         ::testing::Values(LaunchCase{"FirstLaunch", std::nullopt, 0, 2, false},
                                           LaunchCase{"FirstRunOpeningNotMadeYet", 0, 0, 2, false},
                                           LaunchCase{"LaterLaunchSwitch0", 1, 0, 5, true},
                                           LaunchCase{"LaterLaunchSwitch1", 1, 1, 5, false},
                                           LaunchCase{"LaterLaunchSwitch7", 1, 7, 5, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LaunchTest, FirstFrameFixesFrameRateKeepsTheScreenOnAndStartsTheNetworkAgain) {
    // Starts from a different rate, so the 50 below must come from the launch.
    world->SetTargetFrameRate(30);
    world->scenes().LoadScene(0);
    Frames(1);
    EXPECT_EQ(world->targetFrameRate(), 50);
    EXPECT_EQ(world->sleepTimeout, SleepTimeout::NeverSleep);
    // The ad service alone starts the network once. In the launch scene the start sequence runs a
    // second time, so two is the expected count, not a sign of a duplicate service.
    EXPECT_EQ(ads.CountOf("init " + std::string(AdSettings::ApplicationKey())), 2);
    EXPECT_EQ(ads.CountOf("validate_integration"), 2);
}

TEST_F(LaunchTest, WithoutTheServiceObjectsTheLaunchStillReachesTheMenu) {
    // A stored 1 selects the five-second launch, the one that may ask for an interstitial. Without
    // an ad service that request is only logged, and the menu still opens.
    Prefs::SetInt("Tutorial", 1);
    world->scenes().Add("Bare launch", [](World& w) { w.CreateObject("spl")->AddComponent<SPL>(); });
    world->scenes().LoadScene("Bare launch");
    Seconds(5.1);
    EXPECT_THAT(LoadedNames(), ElementsAre("Bare launch", "Menu"));
    EXPECT_TRUE(log.Contains("no AdManager"));
}

TEST_F(LaunchTest, OpeningTheServicesSceneAgainKeepsTheFirstOfEachAndFetchesOnce) {
    world->scenes().Add("Services", [](World& w) {
        w.CreateObject("adManager")->AddComponent<AdManager>();
        w.CreateObject("remoteConfigController")->AddComponent<RemoteConfigController>();
        w.CreateObject("audioControl")->AddComponent<AudioControl>();
    });
    world->scenes().LoadScene("Services");
    Frames(2);
    // This local hides the fixture's network of the same name for the rest of the test.
    AdManager* ads = AdManager::instance.get().get();
    RemoteConfigController* holder = RemoteConfigController::instance.get().get();
    AudioControl* sound = AudioControl::Instance.get().get();
    // The scene creates a second copy of each service. The copies must remove themselves, leave
    // the published references as they were, and not fetch the remote values again.
    world->scenes().LoadScene("Services");
    Seconds(1);

    EXPECT_EQ(world->FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<RemoteConfigController>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<AudioControl>().size(), 1u);
    EXPECT_EQ(AdManager::instance.get().get(), ads);
    EXPECT_EQ(RemoteConfigController::instance.get().get(), holder);
    EXPECT_EQ(AudioControl::Instance.get().get(), sound);
    EXPECT_EQ(remote.FetchCount(), 1);
}

TEST_F(LaunchTest, NextScenceOpensTheMenuAtOnceWithoutAnAd) {
    Prefs::SetInt("Tutorial", 1);
    ads.SetInterstitialReady(true);
    world->scenes().LoadScene(0);
    Frames(1);
    // Called after one frame of a launch that would otherwise wait five seconds, with an
    // interstitial ready. The menu opens in the next frame and nothing is shown.
    world->FindObjectOfType<SPL>()->NextScence();
    Frames(1);
    EXPECT_THAT(LoadedNames(), ElementsAre("Launch", "Menu"));
    EXPECT_EQ(ads.CountOf("show_interstitial"), 0);
}

TEST_F(LaunchTest, SplashOpensItsSceneAfterItsDelayAndStaysWithoutAName) {
    struct Case {
        std::string next;
        std::vector<std::string> loadedAfter;
    };
    const std::vector<Case> cases = {{"Target", {"Target"}}, {"", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("nextSceneName '" + c.next + "'");
        loads.clear();
        GameObject* splash = world->CreateObject("splash");
        Logo* logo = splash->AddComponent<Logo>();
        // The fields are filled in before the first frame is stepped, so the delay is counted from
        // 1.5 seconds and not from the component's default.
        logo->sleepTime = 1.5f;
        logo->nextSceneName = c.next;
        Seconds(1.4);
        EXPECT_THAT(LoadedNames(), IsEmpty());
        Seconds(0.2);
        EXPECT_EQ(LoadedNames(), c.loadedAfter);
        // Loading "Target" has already removed the splash along with its scene. Only the case with
        // an empty name leaves it behind, and the pointer may be used only then.
        if (world->Find("splash")) Object::Destroy(splash);
        Frames(1);
    }
    EXPECT_FALSE(log.Contains("Target"));  // no complaint about an unknown scene either way
}

class LoadingScreenTest : public LaunchTest {
protected:
    LoadingScreenTest() {
        GameObject* holder = world->CreateObject("loading");
        world->DontDestroyOnLoad(holder);  // so the count can be seen past the load it asks for
        // The object is switched off before the component is added, so the count starts when a
        // test activates it and not during construction.
        holder->SetActive(false);
        screen = holder->AddComponent<LoadingScenesControll>();
        screen->NextScenes = "Target";
    }
    int TargetLoads() const {
        int n = 0;
        for (const std::string& l : loads) n += l == "Target";
        return n;
    }
    LoadingScenesControll* screen;
};

TEST_F(LoadingScreenTest, CountsRealTimeWhilePausedAndAsksForTheSceneOnceIn150Seconds) {
    // At time scale 0 game time stands still, so a load can come only from a count in real time.
    // The steps end at 4.9, 5.1, 154.8 and 155.2 seconds: the first load falls due at 5 and the
    // next at 155.
    world->SetTimeScale(0.f);
    screen->gameObject()->SetActive(true);
    Seconds(4.9);
    EXPECT_EQ(TargetLoads(), 0);
    Seconds(0.2);
    EXPECT_EQ(TargetLoads(), 1);
    Seconds(149.7);
    EXPECT_EQ(TargetLoads(), 1);
    Seconds(0.4);
    EXPECT_EQ(TargetLoads(), 2);
}

TEST_F(LoadingScreenTest, ActivatingAgainRestartsTheCountAtFiveSeconds) {
    screen->gameObject()->SetActive(true);
    Seconds(4);
    // Four seconds were already counted. If the count went on from there, the load would come one
    // second after the second activation; instead 4.9 seconds pass without one.
    screen->gameObject()->SetActive(false);
    Seconds(10);
    screen->gameObject()->SetActive(true);
    Seconds(4.9);
    EXPECT_EQ(TargetLoads(), 0);
    Seconds(0.2);
    EXPECT_EQ(TargetLoads(), 1);
}

TEST_F(LoadingScreenTest, NextOpensAtOnceAndAnEmptyNameIsLoggedNotLoaded) {
    screen->Next();
    Frames(1);
    EXPECT_EQ(TargetLoads(), 1);
    // An empty name must not reach the scene loader. The count stays at 1 and the log says why.
    screen->NextScenes.clear();
    screen->Next();
    Frames(1);
    EXPECT_EQ(TargetLoads(), 1);
    EXPECT_TRUE(log.Contains("NextScenes is empty"));
}

}  // namespace
}  // namespace kp
