/*
 * Checks the host that opens one of three room panels, logs the choice, and on the way back hides
 * the room and may ask for an ad placement. MakeRoom sets the chosen number and builds the room,
 * SetSwitch supplies the remote setting, and the recorded analytics events show what was logged.
 * Rooms and settings holders outlive a single case, so the loops destroy them and run a frame
 * before building the next.
 */
#include "engine/core/GameObject.h"
#include "playroom/Game_Manager.h"
#include "playroom/Scene_Manager.h"
#include "shell/MenuDemoControl.h"
#include "shell/RemoteConfigController.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

// The room's host with three panels on a surviving root, and the remote switches holder.
class SceneManagerTest : public PlayroomTest {
protected:
    Scene_Manager* MakeRoom(int id) {
        // Set before the room is built, because the host has chosen its panel by the time MakeRoom
        // returns, without a frame being run.
        MenuDemoControl::ID_game = id;
        World::BuildScope scope(*world);
        root = world->CreateObject("GPlay");
        root->AddComponent<Game_Manager>()->gameplay = root;
        auto* host = root->AddComponent<Scene_Manager>();
        // The order matters: room number n shows entry n - 1, so 2 opens "balloon". The panels are
        // added while the build scope is open, ahead of that choice.
        for (const char* name : {"babyphone", "balloon", "music"}) {
            GameObject* panel = world->CreateObject(name, root->transform());
            panel->SetActive(false);
            host->mini_game.push_back(panel);
        }
        return host;
    }
    std::vector<bool> Shown(const Scene_Manager& host) const {
        std::vector<bool> out;
        for (const auto& p : host.mini_game) out.push_back(p->activeSelf());
        return out;
    }
    // Counts events whose parameters are exactly this one pair; an event with an extra parameter
    // would not match.
    int MiniGameEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.Events())
            n += e.name == "mini_game" && e.params == AnalyticsParams{{"action_name", name}};
        return n;
    }
    void SetSwitch(int adsMiniGame) {
        auto* remote = world->CreateObject("remote")->AddComponent<RemoteConfigController>();
        remote->ads_mini_game = adsMiniGame;
    }

    GameObject* root = nullptr;
};

TEST_F(SceneManagerTest, ShowsTheChosenPanelAndLogsItsName) {
    struct Case {
        int id;
        std::vector<bool> shown;
        const char* name;
    };
    const Case cases[] = {
        {1, {true, false, false}, "Game_babyphone"},
        {2, {false, true, false}, "Game_ballon"},
        {3, {false, false, true}, "Game_music"},
        {0, {true, false, false}, "Game_babyphone"},  // not a room number: the phone, logged
        {9, {true, false, false}, "Game_babyphone"},
    };
    for (const Case& c : cases) {
        // Cleared before the room is built, since building it logs the event that is counted
        // below.
        analytics.Clear();
        Scene_Manager* host = MakeRoom(c.id);
        EXPECT_EQ(Shown(*host), c.shown) << "id " << c.id;
        EXPECT_EQ(MiniGameEvents(c.name), 1) << "id " << c.id;
        // Together with the check above, this rules out a second event of any other kind.
        EXPECT_EQ(analytics.Events().size(), 1u) << "id " << c.id;
        Object::Destroy(root);
        Frames(1);
    }
    EXPECT_TRUE(log.Contains("minigame number 9 is not 1 to 3"));
}

TEST_F(SceneManagerTest, TheWayBackHidesEverythingAndAsksForThePlacementOnlyWhenTheSwitchIsOne) {
    struct Case {
        int adsMiniGame;
        int id;
        const char* position;  // the back placement's name, or nullptr for none
    };
    // The switch must be exactly 1: both 0 and 2 give no placement. The name follows the room, so
    // room 3 gives "play_music".
    const Case cases[] = {
        {1, 1, "babyphone"}, {1, 2, "play_ballon"}, {1, 3, "play_music"}, {0, 3, nullptr}, {2, 1, nullptr}};
    for (const Case& c : cases) {
        analytics.Clear();
        SetSwitch(c.adsMiniGame);
        Scene_Manager* host = MakeRoom(c.id);
        host->Scene_Menu();
        EXPECT_EQ(Shown(*host), (std::vector<bool>{false, false, false}));
        EXPECT_FALSE(root->activeSelf());
        int impressions = 0;
        for (const auto& e : analytics.Events()) impressions += e.name == "ads_impress";
        if (c.position) {
            // The total and the count for this position are both 1, so the single impression is
            // the one for this room.
            EXPECT_EQ(impressions, 1) << c.adsMiniGame << "/" << c.id;
            EXPECT_EQ(CountImpressions(c.position), 1) << c.adsMiniGame << "/" << c.id;
        } else {
            EXPECT_EQ(impressions, 0) << c.adsMiniGame << "/" << c.id;
        }
        Object::Destroy(root);
        // Removes this case's settings holder, so the next SetSwitch does not leave two of them in
        // the world.
        Object::Destroy(RemoteConfigController::instance.get().get()->gameObject());
        Frames(1);
    }
}

TEST_F(SceneManagerTest, ReopeningShowsTheRoomAndReloadsThePhoneForThePhoneOnly) {
    Scene_Manager* host = MakeRoom(1);
    auto* phone = root->GetComponent<Game_Manager>();
    phone->pn_call = world->CreateObject("pn_call", root->transform());
    host->Scene_Menu();
    for (int id : {3, 2, 1}) {
        // Switched on by hand before each reopening to serve as a marker: it is off afterwards
        // only if the phone was reloaded, which is expected for room 1 and not for 3 or 2.
        phone->pn_call->SetActive(true);
        MenuDemoControl::ID_game = id;
        EXPECT_TRUE(Scene_Manager::Reshow(id));
        EXPECT_TRUE(root->activeSelf());
        EXPECT_TRUE(host->mini_game[id - 1]->activeSelf());
        EXPECT_EQ(phone->pn_call->activeSelf(), id != 1) << "id " << id;
        host->Scene_Menu();
    }
    Object::Destroy(root);
    Frames(1);
    // Once the room has been destroyed there is nothing to show again, and Reshow reports that by
    // returning false.
    EXPECT_FALSE(Scene_Manager::Reshow(1));
}

}  // namespace
}  // namespace kp::test
