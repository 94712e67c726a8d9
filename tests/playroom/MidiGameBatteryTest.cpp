/*
 * Tests the room's battery: the stored level, the time of the last drain, and the bars and popup
 * drawn from the level. A test writes Prefs first, because the room reads the level as it is made;
 * after that it moves the clock with ClockAt and calls SetPin, which takes a bar off once 200
 * seconds have passed. Times are seconds from the clock's start, and TextAt gives their stored
 * form for comparison.
 */
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "playroom/Midi_Game.h"
#include "tests/playroom/PlayroomTest.h"

namespace kp::test {
namespace {

class MidiGameBatteryTest : public PlayroomTest {
protected:
    // A room with five bars and the empty-battery popup, created with the stored level given.
    Midi_Game* MakeRoom() {
        World::BuildScope scope(*world);
        GameObject* obj = world->CreateObject("music");
        auto* room = obj->AddComponent<Midi_Game>();
        for (int i = 0; i < 5; ++i) {
            bars.push_back(world->CreateObject("pin" + std::to_string(i), obj->transform()));
            bars.back()->AddComponent<Image>();
            room->img_pin.push_back(bars.back());
        }
        popup = world->CreateObject("popup_hetpin", obj->transform());
        popup->SetActive(false);
        room->popup_hetpin = popup;
        return room;
    }
    int ActiveBars() const {
        int n = 0;
        for (auto* b : bars) n += b->activeSelf();
        return n;
    }

    std::vector<GameObject*> bars;
    GameObject* popup = nullptr;
};

TEST_F(MidiGameBatteryTest, FreshInstallWritesDefaultsAndShowsAFullBattery) {
    MakeRoom();
    EXPECT_EQ(Prefs::GetInt("count_pin"), 5);
    EXPECT_EQ(Prefs::GetString("time_start"), TextAt(0));
    for (const char* key : {"music1", "music2", "music3", "music4", "index_song"}) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetInt(key), 0) << key;
    }
    EXPECT_EQ(Prefs::GetInt("id_game"), 1);
    EXPECT_EQ(Prefs::GetInt("index_ads"), 1);
    EXPECT_EQ(ActiveBars(), 5);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(MidiGameBatteryTest, StoredLevelsShowThatManyBarsInTheLevelsColourAndThePopupAtOneOrLess) {
    const Color32 green{0, 255, 33, 255}, yellow{255, 248, 0, 255}, red{255, 0, 0, 255};
    struct Case {
        int level;
        int bars;
        Color32 colour;
        bool popup;
    };
    // Levels of 4 and more are green, 2 and 3 yellow, 1 and less red. The number of bars stays
    // within 0 to 5: INT_MAX lights 5 and INT_MIN none.
    for (const Case c :
         {Case{INT_MAX, 5, green, false}, Case{5, 5, green, false}, Case{4, 4, green, false}, Case{3, 3, yellow, false},
          Case{2, 2, yellow, false}, Case{1, 1, red, true}, Case{0, 0, red, true}, Case{INT_MIN, 0, red, true}}) {
        Prefs::SetInt("count_pin", c.level);
        // MakeRoom appends, so without this ActiveBars would count the bars of earlier rooms too.
        bars.clear();
        MakeRoom();
        EXPECT_EQ(ActiveBars(), c.bars) << "level " << c.level;
        EXPECT_EQ(popup->activeSelf(), c.popup) << "level " << c.level;
        // Runs over the hidden bars as well: at level 0 none is active, yet each is expected in
        // red.
        for (auto* bar : bars) EXPECT_EQ(bar->GetComponent<Image>()->color, Color(c.colour)) << "level " << c.level;
    }
}

TEST_F(MidiGameBatteryTest, DrainsOneBarPer200SecondsCountedFromTheLastDrain) {
    Midi_Game* room = MakeRoom();
    struct Press {
        int at;     // seconds after the first load
        int level;  // stored level after the press
        int drainedAt;
    };
    // From 400 to 5000 are 4600 seconds, 23 spans of 200, but one press takes a single bar and
    // counting starts again at 5000, so 5001 takes none.
    const Press presses[] = {
        {0, 5, 0}, {199, 5, 0}, {200, 4, 200}, {399, 4, 200}, {400, 3, 400}, {5000, 2, 5000}, {5001, 2, 5000},
    };
    for (const Press& p : presses) {
        ClockAt(p.at);
        room->SetPin();
        EXPECT_EQ(Prefs::GetInt("count_pin"), p.level) << "press at " << p.at;
        EXPECT_EQ(Prefs::GetString("time_start"), TextAt(p.drainedAt)) << "press at " << p.at;
    }
    // The bars show the level of the load only.
    EXPECT_EQ(ActiveBars(), 5);
}

TEST_F(MidiGameBatteryTest, UnreadableDrainTimeCountsAsNow) {
    for (const char* stored : {"", "23/12/2026 10:00:00", "garbage", "2026-13-40T99:00:00Z", "9999-12-31T23:59:59Z",
                               "0001-01-01T00:00:00Z"}) {
        Prefs::SetString("time_start", stored);
        Prefs::SetInt("count_pin", 5);
        ClockAt(0);
        Midi_Game* room = MakeRoom();
        // Drops what was logged while the room was made, so the message must come from SetPin.
        log.Clear();
        room->SetPin();
        EXPECT_EQ(Prefs::GetInt("count_pin"), 5) << stored;
        EXPECT_EQ(Prefs::GetString("time_start"), TextAt(0)) << stored;
        EXPECT_TRUE(log.Contains("unreadable time_start")) << stored;
        // SetPin has replaced the text with time 0, so the usual 200 seconds run from there: 199
        // is too early, 200 drains.
        ClockAt(199);
        room->SetPin();
        EXPECT_EQ(Prefs::GetInt("count_pin"), 5) << stored;
        ClockAt(200);
        room->SetPin();
        EXPECT_EQ(Prefs::GetInt("count_pin"), 4) << stored;
    }
}

TEST_F(MidiGameBatteryTest, AClockSetBackDrainsNothingAndTheLowestLevelDoesNotWrap) {
    Prefs::SetInt("count_pin", INT_MIN);
    // The clock stands at 0, so the last drain lies 1000 seconds ahead; the span is negative and
    // the stored time is kept.
    Prefs::SetString("time_start", TextAt(1000));
    Midi_Game* room = MakeRoom();
    room->SetPin();
    EXPECT_EQ(Prefs::GetString("time_start"), TextAt(1000));
    ClockAt(1200);
    room->SetPin();
    // The full 200 seconds since 1000 move the drain time, but INT_MIN - 1 does not fit an int, so
    // the level stays.
    EXPECT_EQ(Prefs::GetInt("count_pin"), INT_MIN);
    EXPECT_EQ(Prefs::GetString("time_start"), TextAt(1200));
}

}  // namespace
}  // namespace kp::test
