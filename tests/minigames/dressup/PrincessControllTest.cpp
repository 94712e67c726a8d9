/*
 * Exercises the controller that dresses the princess from a stored text of item numbers separated
 * by slashes. Each field of the text drives one or more of the seventeen slots through the outfit
 * rows, and the number picks a name from that slot's table. The tests change the stored text,
 * build or refresh the controller, and read back the skeleton, the saved text and the log. Tabs,
 * the back button's ad and a second copy of the scene are covered on the same fixture.
 */
#include "minigames/dressup/Princess_Controll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/minigames/dressup/DressupTest.h"

namespace kp::test {
namespace {

using PrincessControllTest = DressupTest;

// Every slot and what the outfit "1/2/0/1/2/3/0/2" dresses it in.
const std::vector<std::pair<std::string, std::string>> kDressed{
    {"chan", "chan#1"},
    {"co", "co#1"},
    {"Dau", "Dau#1"},
    {"tay trai", "tay trai#1"},
    {"tay  phai", "tay  phai#1"},
    {"mu", "mu#2"},
    {"tui", "tui#0"},
    {"gang tay trai", "gang tay trai#1"},
    {"gang tay phai", "gang tay phai#1"},
    {"mat trai", "mat trai#2"},
    {"mat phai", "mat phai#2"},
    {"toc", "toc#2"},
    {"co tay trai", "co tay trai#3"},
    {"co tay phai", "co tay phai#3"},
    {"vay", "vay#3"},
    {"vong", "vong#0"},
    {"giay", "giay#2"},
};

// Eight fields fan out to seventeen slots: field 0 drives five, field 4 and field 5 three each,
// field 3 two, the others one. The two spaces in "tay  phai" belong to the slot's name; with one
// space the lookup would miss.
TEST_F(PrincessControllTest, TheOutfitRowsAreTheSeventeenSlotsInTheirOrder) {
    const std::vector<std::pair<int, std::string>> expected{
        {0, "chan"},     {0, "co"},  {0, "Dau"},           {0, "tay trai"},      {0, "tay  phai"},
        {1, "mu"},       {2, "tui"}, {3, "gang tay trai"}, {3, "gang tay phai"}, {4, "mat trai"},
        {4, "mat phai"}, {4, "toc"}, {5, "co tay trai"},   {5, "co tay phai"},   {5, "vay"},
        {6, "vong"},     {7, "giay"}};
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& row : Princess_Controll::OutfitRows()) rows.emplace_back(row.field, row.slot);
    EXPECT_EQ(rows, expected);
}

TEST_F(PrincessControllTest, TheFirstStartWritesSeventeenZeroFieldsAndDressesEntryZero) {
    Princess_Controll& c = Build();
    EXPECT_EQ(Princess_Controll::Instance.get().get(), &c);
    EXPECT_EQ(Outfit(), "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0");
    // Only the slot names of the table are used here; the expected item is 0 throughout.
    for (const auto& [slot, ignored] : kDressed) EXPECT_EQ(Shown(slot), Name(slot, 0)) << slot;
    // Starting up reads the unlocks but must not write them.
    EXPECT_FALSE(Prefs::HasKey("data_princess"));
    // A save writes eight fields only.
    c.Save_data(1, "2");
    // Field 1 became 2 and fields 8 to 16 are gone, so both lengths have to be readable.
    EXPECT_EQ(Outfit(), "0/2/0/0/0/0/0/0");
}

TEST_F(PrincessControllTest, AStoredOutfitDressesEverySlotFromItsField) {
    // Stored before Build, because Awake is what reads it. Field 5 is 3, a locked item, and still
    // dresses vay and both sleeves: dressing does not consult the unlocks.
    Prefs::SetString("Key_StylePrincess", "1/2/0/1/2/3/0/2");
    Build();
    for (const auto& [slot, attachment] : kDressed) EXPECT_EQ(Shown(slot), attachment) << slot;
    EXPECT_FALSE(log.Contains("Key_StylePrincess")) << "a good outfit logs nothing";
}

TEST_F(PrincessControllTest, AnUnreadableOutfitFieldDressesEntryZeroAndIsSavedAsZero) {
    struct Case {
        const char* stored;
        std::vector<int> dressed;  // fields 0 to 7
        const char* afterSave;     // after saving field 7 as "1"
    };
    // The first text is too short, so its missing fields read as 0. In the second, a letter, a
    // negative, 4 (one past the last item), a leading space and a number too big for an int become
    // 0, while fields 1, 2 and 7 stand. In the third, the empty, signed, decimal and hexadecimal
    // fields become 0 and the two fields past the eighth are ignored.
    const Case cases[] = {
        {"2/1", {2, 1, 0, 0, 0, 0, 0, 0}, "2/1/0/0/0/0/0/1"},
        {"x/1/2/-1/4/ 1/99999999999/3", {0, 1, 2, 0, 0, 0, 0, 3}, "0/1/2/0/0/0/0/1"},
        {"1//+2/1.5/0x1/3/2/1/7/7", {1, 0, 0, 0, 0, 3, 2, 1}, "1/0/0/0/0/3/2/1"},
    };
    Princess_Controll& c = Build();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        log.Clear();
        Prefs::SetString("Key_StylePrincess", k.stored);
        // Without arguments it reads the stored text again and dresses all slots, so one
        // controller serves all cases.
        c.Update_skin();
        // One slot stands for each field; the others of a field are covered by the tests above.
        const char* slotOfField[] = {"Dau", "mu", "tui", "gang tay trai", "toc", "vay", "vong", "giay"};
        for (int f = 0; f < 8; ++f) EXPECT_EQ(Shown(slotOfField[f]), Name(slotOfField[f], k.dressed[f])) << f;
        int outfitLines = 0;
        for (const std::string& line : log.lines()) outfitLines += line.find("Key_StylePrincess") != std::string::npos;
        // Several fields are bad at once and field 4 alone feeds three slots, yet the whole text
        // gets a single complaint.
        EXPECT_EQ(outfitLines, 1) << "one line, not one per slot";
        c.Save_data(7, "1");
        EXPECT_EQ(Outfit(), k.afterSave);
    }
}

TEST_F(PrincessControllTest, ASlotTheSkeletonLacksIsLoggedAndChangesNothing) {
    Princess_Controll& c = Build("mu");
    // The line joins the slot and the attachment asked for. The next check shows that slots after
    // the missing one are still dressed, as toc comes later in the rows than mu.
    EXPECT_TRUE(log.Contains("mu-----mu#0"));
    EXPECT_EQ(Shown("toc"), "toc#0");
    // The by-name form takes the object that carries the display.
    GameObject* princess = c.princess_ani->gameObject();
    // The arguments are the attachment, the slot and the object, in that order.
    EXPECT_TRUE(c.gameObject()->SendMessage("Update_skin", {std::string("toc#2"), std::string("toc"), princess}));
    EXPECT_EQ(Shown("toc"), "toc#2");
    EXPECT_EQ(c.princess_ani->FindSlot("toc")->attachmentName, "toc#2") << "the display is rebuilt at once";
    c.gameObject()->SendMessage("Update_skin", {std::string("mu#1"), std::string("mu"), princess});
    EXPECT_TRUE(log.Contains("mu-----mu#1"));
}

TEST_F(PrincessControllTest, SavingAFieldChecksItsIndexAndText) {
    Princess_Controll& c = Build();
    c.Save_data(5, "3");
    const std::string saved = Outfit();
    EXPECT_EQ(saved, "0/0/0/0/0/3/0/0");
    // 17 is the first index past even the long text of the first start. The text "1/1" would add a
    // field and shift those behind it, so it is refused whole.
    for (const auto& [index, text] : std::vector<std::pair<int, std::string>>{{-1, "1"}, {17, "1"}, {2, "1/1"}}) {
        c.Save_data(index, text);
        EXPECT_EQ(Outfit(), saved) << index << " " << text;
    }
}

TEST_F(PrincessControllTest, ATabShowsTheBarAndItsPanelOnly) {
    Princess_Controll& c = Build();
    // Going from 8 to 0 also shows that the open panel closes when the number names no tab, while
    // the bar stays up.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 0, 9, -1}) {
        c.BTn(id);
        EXPECT_TRUE(c.img_bottom->activeSelf());
        std::vector<bool> shown;
        for (Ref<GameObject>* panel : Panels(c)) shown.push_back((*panel)->activeSelf());
        std::vector<bool> expected(8, false);
        if (id >= 1 && id <= 8) expected[id - 1] = true;
        EXPECT_EQ(shown, expected) << "BTn(" << id << ")";
    }
}

TEST_F(PrincessControllTest, BackAsksForItsInterstitialOnlyWhenTheSwitchIsOne) {
    Princess_Controll& c = Build();
    for (int ads_mini_game : {0, 1}) {
        analytics.Clear();
        RemoteConfigController::instance.get()->ads_mini_game = ads_mini_game;
        c.scene->SetActive(true);
        c.Back();
        EXPECT_FALSE(c.scene->activeSelf());
        // The switch value doubles as the expected number of events: none for 0, one for 1.
        EXPECT_EQ(analytics.Events().size(), static_cast<std::size_t>(ads_mini_game));
        if (ads_mini_game == 1) {
            EXPECT_EQ(analytics.Events()[0], Impression("force_ads", "play_dreshup", "Fail"));
        }
    }
    // Runs with the switch still at 1 from the last pass.
    c.reward_fullads();
    EXPECT_EQ(analytics.Events().back(), Impression("force_ads", "ads_reward", "Fail"));
}

TEST_F(PrincessControllTest, ASecondCopyOfTheSceneLeavesTheLiveControllerInPlace) {
    Princess_Controll& first = Build();
    // The stored outfit now differs from what the first controller read, so its field 0 would turn
    // to "1" if it took the text over from the second copy.
    Prefs::SetString("Key_StylePrincess", "1/1/1/1/1/1/1/1");
    Build();
    Frames(1);
    EXPECT_EQ(Princess_Controll::Instance.get().get(), &first);
    EXPECT_EQ(first.Styles[0], "0");
}

}  // namespace
}  // namespace kp::test
