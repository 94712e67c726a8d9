// Fixture for the menu hub: recording services, a build list whose minigame scenes each leave a
// surviving root behind (shown again through the hub's reshow links), and the hub's own scene.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/services/RecordingPictureDownloader.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/storage/Prefs.h"
#include "shell/AdManager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"
#include "tests/shell/ShellServicesTest.h"

namespace kp::test {

// Extends the shell services fixture with two scene families: a menu scene that wires a hub by
// hand, and eight minigame scenes that only count their builds and leave a root behind. Tests open
// the menu, act on the hub, then read the recorders, `builds` and `roots` to see what happened.
class MenuTest : public ShellServicesTest {
protected:
    static constexpr const char* kMinigameScenes[] = {"GPlay",      "Album",    "Graft_picture", "LearnEnglish",
                                                      "FruitNinja", "Firework", "Gameplay",      "Dreshup"};

    MenuTest() {
        // Replaces the three-service set installed by the base constructor, adding the URL opener
        // and picture downloader.
        Services::Install({&ads, &remote, &analytics, &urls, &pictures});
        SceneManager& scenes = world->scenes();
        scenes.Add("Launch", [](World&) {});
        scenes.Add("Menu", [this](World& w) { BuildMenu(w); });
        for (const char* name : kMinigameScenes) {
            // The builder runs long after this loop, so it captures its own copy of the scene
            // name.
            const std::string scene = name;
            scenes.Add(scene, [this, scene](World& w) { BuildMinigame(w, scene); });
        }
        // The controller and ad manager share one persistent object, so they outlive each scene
        // change a test makes.
        GameObject* services = world->CreateObject("services");
        services->AddComponent<RemoteConfigController>();
        services->AddComponent<AdManager>();
        world->DontDestroyOnLoad(services);
        ads.SetRewardedAvailable(false);
    }
    // Members declared in this class die before the base destructor body runs, so the base's own
    // reset would come too late for `urls` and `pictures`.
    ~MenuTest() override { world.reset(); }  // before the recording services go

    // Loads the menu scene at the end of a frame, as the launch does, and lets it settle.
    void OpenMenu() {
        world->scenes().LoadSceneAsync("Menu");
        Frames(2);
    }
    void AllUnlocked() { Prefs::SetString("unlock_minigame", R"({"unlock":[true,true,true,true,true,true,true]})"); }
    // Writes the live field directly, with no fetch and no change to the stored settings.
    void SetAdsMiniGame(int value) { RemoteConfigController::instance.get()->ads_mini_game = value; }

    // Needs a loaded menu scene, because the result is dereferenced without a check.
    MenuDemoControl& menu() { return *MenuDemoControl::Instance.get(); }
    bool MenuShown() { return menu().menu->activeSelf(); }
    int BuildsOf(const std::string& scene) const {
        auto it = builds.find(scene);
        return it == builds.end() ? 0 : it->second;
    }
    // The "ads_impress" events' positions, in order.
    std::vector<std::string> AdPositions() const {
        // Reads the second parameter, where `Impression` in the base header puts the position;
        // `at` throws if an event carries fewer.
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics.Events())
            if (e.name == "ads_impress") out.push_back(e.params.at(1).second);
        return out;
    }
    std::vector<std::string> MiniGames() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics.Events())
            if (e.name == "mini_game") out.push_back(e.params.at(0).second);
        return out;
    }
    // The ad network reports the reward; the hub's unlock action runs 0.3 s later.
    void EarnReward() {
        // Requires a listener to be registered already. The half second that follows covers the
        // 0.3 s delay with room to spare.
        ads.Listener()->OnRewardedVideoRewarded("DefaultRewardedVideo");
        Seconds(0.5);
    }

    std::vector<GameObject*> locks;
    std::map<std::string, int> builds;
    std::map<std::string, Ref<GameObject>> roots;
    RecordingUrlOpener urls;
    RecordingPictureDownloader pictures;

private:
    void BuildMenu(World& w) {
        GameObject* hub = w.CreateObject("MenuDemoControl");
        auto* m = hub->AddComponent<MenuDemoControl>();
        m->menu = w.CreateObject("menu", hub->transform());
        m->panel_rate = w.CreateObject("panel_rate", hub->transform());
        m->panel_thankrate = w.CreateObject("panel_thankrate", hub->transform());
        // Pointers to the five separate fields let one loop fill them; index 0 creates "star1" and
        // index 4 "star5".
        Ref<GameObject>* stars[] = {&m->star1, &m->star2, &m->star3, &m->star4, &m->star5};
        for (int i = 0; i < 5; ++i) {
            *stars[i] = w.CreateObject("star" + std::to_string(i + 1), m->panel_rate->transform());
            (*stars[i])->SetActive(false);
        }
        m->panel_rate->SetActive(false);
        m->panel_thankrate->SetActive(false);
        std::vector<Ref<GameObject>> icons;
        // The menu can be built more than once, and pointers from an earlier build refer to
        // objects of a scene that has gone.
        locks.clear();
        for (int i = 0; i < 7; ++i) {
            locks.push_back(w.CreateObject("lock" + std::to_string(i), m->menu->transform()));
            icons.emplace_back(locks.back());
        }
        // Entries 0 and 5 start as true and the other five as false, one flag for each lock object
        // made above.
        m->SetLocks(icons, Data_minigame{{true, false, false, false, false, true, false}});
        for (const char* name : kMinigameScenes) {
            const std::string scene = name;
            m->SetReshow(scene, [this, scene](int) {
                // Indexing adds an empty reference for a scene not built yet. That tests as false,
                // just like a destroyed root, so the link reports failure and nothing is shown.
                Ref<GameObject>& root = roots[scene];
                if (!root) return false;
                root->SetActive(true);
                return true;
            });
        }
    }
    void BuildMinigame(World& w, const std::string& scene) {
        ++builds[scene];
        GameObject* holder = w.CreateObject(scene);
        // Only the holder is marked persistent; the root survives as its child and can be hidden
        // on its own. Building the same scene again points `roots` at the newest one.
        w.DontDestroyOnLoad(holder);
        GameObject* root = w.CreateObject("scene", holder->transform());
        roots[scene] = root;
    }
};

}  // namespace kp::test
