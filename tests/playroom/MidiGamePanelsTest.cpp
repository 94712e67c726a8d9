/*
 * Tests the room's panels: choosing one, opening the minigame panel on the stored choice, the ad
 * requested along the way, and the link to the store. The choice is kept in Prefs as id_game and
 * counts from 1, while the fixture's lists count from 0. Shown turns a list of objects into flags,
 * so one comparison covers the panel that must appear and the others that must not.
 */
#include "engine/core/GameObject.h"
#include "playroom/Midi_Game.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

class MidiGamePanelsTest : public PlayroomTest {
protected:
    static constexpr int kPanels = 4;

    // Four selectable panels with their buttons and markers (one marker more, which the room
    // never changes), and the minigame panel with its two effects.
    Midi_Game* MakeRoom() {
        World::BuildScope scope(*world);
        GameObject* obj = world->CreateObject("music");
        auto* room = obj->AddComponent<Midi_Game>();
        auto child = [&](const std::string& name, bool active) {
            GameObject* g = world->CreateObject(name, obj->transform());
            g->SetActive(active);
            return g;
        };
        for (int i = 0; i < kPanels; ++i) {
            room->img_button.push_back(child("button" + std::to_string(i), true));
            panels.push_back(child("panel" + std::to_string(i), false));
            room->pn_game.push_back(panels.back());
        }
        for (int i = 0; i <= kPanels; ++i) {
            markers.push_back(child("marker" + std::to_string(i), true));
            room->btn_mussic.push_back(markers.back());
        }
        room->pn_minigame = child("pn_minigame", false);
        room->partical1 = child("partical1", true);
        room->partical2 = child("partical2", true);
        return room;
    }
    std::vector<bool> Shown(const std::vector<GameObject*>& objs) const {
        std::vector<bool> out;
        for (auto* g : objs) out.push_back(g->activeSelf());
        return out;
    }

    std::vector<GameObject*> panels, markers;
};

TEST_F(MidiGamePanelsTest, SelectingAPanelShowsItAndItsMarkerOnly) {
    Midi_Game* room = MakeRoom();
    // Id 2 stands for element 1 of both lists; the fifth marker has no panel and stays as it was.
    room->Click_Button(2);
    EXPECT_EQ(Prefs::GetInt("id_game"), 2);
    EXPECT_EQ(Shown(panels), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Shown(markers), (std::vector<bool>{false, true, false, false, true}));
    room->Click_Button(4);
    EXPECT_EQ(Shown(panels), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Shown(markers), (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(MidiGamePanelsTest, OpeningTheMinigamePanelShowsTheStoredSelection) {
    Prefs::SetInt("id_game", 3);
    Midi_Game* room = MakeRoom();
    room->Tap_minigame();
    EXPECT_TRUE(room->pn_minigame->activeSelf());
    EXPECT_FALSE(room->partical1->activeSelf());
    EXPECT_FALSE(room->partical2->activeSelf());
    EXPECT_EQ(Shown(panels), (std::vector<bool>{false, false, true, false}));
}

TEST_F(MidiGamePanelsTest, AStoredSelectionPastThePanelsFallsBackToTheFirst) {
    // Valid ids run from 1 to 4, so 0 and 5 lie just outside.
    for (int stored : {0, 5, -3, 2147483647}) {
        Prefs::SetInt("id_game", stored);
        // The lists belong to the fixture and would otherwise still begin with the previous room's
        // objects, giving eight panel flags instead of four.
        panels.clear();
        markers.clear();
        Midi_Game* room = MakeRoom();
        // The message has to come from Tap_minigame, not from making the room.
        log.Clear();
        room->Tap_minigame();
        EXPECT_EQ(Prefs::GetInt("id_game"), 1) << stored;
        EXPECT_EQ(Shown(panels), (std::vector<bool>{true, false, false, false})) << stored;
        EXPECT_TRUE(log.Contains("id_game")) << stored;
    }
}

TEST_F(MidiGamePanelsTest, PlacementElevenIsRequestedOnceAtTheFourteenthRefresh) {
    Midi_Game* room = MakeRoom();
    for (int refresh = 1; refresh <= 40; ++refresh) {
        // Goes through the ids 2, 3, 4, 1 and round again, as refresh % 4 is 0 to 3.
        room->Click_Button(1 + refresh % kPanels);
        EXPECT_EQ(Prefs::GetInt("index_ads"), 1 + refresh);
        // index_ads starts at 1, so it reads 15 after the fourteenth refresh. The request is made
        // there once; at the fortieth the count must still be 1.
        EXPECT_EQ(CountImpressions("15tap_music"), refresh >= 14 ? 1 : 0) << "refresh " << refresh;
    }
}

TEST_F(MidiGamePanelsTest, MoreGamesOpensTheStorePageOfAnApplicationIdOnly) {
    Midi_Game* room = MakeRoom();
    room->click_moregame("com.example.kids");
    // The id becomes part of the address, so text with spaces, a semicolon or a slash opens
    // nothing, and neither does an empty id.
    room->click_moregame("x; rm -rf /");
    room->click_moregame("");
    EXPECT_EQ(urls.Opened(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.kids"});
}

}  // namespace
}  // namespace kp::test
