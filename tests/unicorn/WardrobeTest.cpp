/*
 * Checks how wardrobe unlocks are read, saved and earned. The first test works on data_unicorn
 * alone, reading texts over a start record and comparing the result flag by flag. The others run
 * the scene of the StableTest fixture: they call Start, open the wardrobe with
 * hub->Tran_funtion(false), then drive the shop and its items and look at panels, style and Prefs.
 * Show_Listpr counts panels from 1, while items is indexed from 0.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"
#include "tests/unicorn/StableTest.h"

namespace kp::test {
namespace {

using WardrobeTest = StableTest;

// The position in the text is the item's index, so "111100" means items 0 to 3 are unlocked and 4
// and 5 are not.
std::string Flags(const std::vector<bool>& list) {
    std::string out;
    for (bool b : list) out += b ? '1' : '0';
    return out;
}

// A stored record is read list by list over the scene's start record: nothing unlocked before
// is lost, whatever shape the text has.
TEST(data_unicornTest, ReadsEachListOverTheStartRecord) {
    LogCapture log;
    data_unicorn start;
    for (int c = 0; c < data_unicorn::kCategories; ++c) *start.List(c) = {true, true, true, false, false, false};
    struct Case {
        const char* text;
        const char* horn;
        const char* tail;
        bool readable;
    };
    // True flags are merged in and false ones take nothing away: 00001 over 111000 gives 111010. A
    // longer list extends the record, so eight entries give 11100011. Only the first text names
    // all five lists, and it alone counts as readable; in the others a good list still counts, as
    // the tail beside the broken horn shows.
    const Case cases[] = {
        {R"({"list_horn":[true,true,true,true,false,false],"list_head":[],"list_nail":[],"list_tail":[true,true,true,false,false,false,true,true],"list_wing":[]})",
         "111100", "11100011", true},
        {R"({"list_horn":[false,false,false,false,true]})", "111010", "111000", false},
        {R"({"unlock":[true,true]})", "111000", "111000", false},
        {R"({"list_horn":5,"list_tail":[true,true,true,true]})", "111000", "111100", false},
        {R"({"list_horn":[true,"x"]})", "111000", "111000", false},
        {"{", "111000", "111000", false},
        {"[1,2]", "111000", "111000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected value, so the check fails if ReadOver never
        // writes it.
        bool readable = !c.readable;
        const data_unicorn read = data_unicorn::ReadOver(c.text, start, &readable);
        EXPECT_EQ(Flags(read.list_horn), c.horn);
        EXPECT_EQ(Flags(read.list_tail), c.tail);
        EXPECT_EQ(readable, c.readable);
    }
    data_unicorn record = start;
    // Item 0 is unlocked in every list, so false here must come from category 5 being out of
    // range.
    EXPECT_FALSE(record.IsUnlocked(5, 0));
    // Item 6 is one past the six entries: the call is refused and must not lengthen the list,
    // which the written text below confirms.
    EXPECT_FALSE(record.Unlock(3, 6));
    EXPECT_FALSE(record.IsUnlocked(3, -1));
    EXPECT_TRUE(record.Unlock(3, 3));
    EXPECT_EQ(JsonRecord::Write(record),
              R"({"list_horn":[true,true,true,false,false,false],"list_head":[true,true,true,false,false,false],)"
              R"("list_nail":[true,true,true,false,false,false],"list_tail":[true,true,true,true,false,false],)"
              R"("list_wing":[true,true,true,false,false,false]})");
}

TEST_F(WardrobeTest, AnUnreadableRecordIsKeptAsideAndItsReadableListsStay) {
    const std::string stored = R"({"list_tail":[true,true,true,false,true,false,true],"list_head":"lost"})";
    Prefs::SetString("data_unicorn", stored);
    Start();
    hub->Tran_funtion(false);
    EXPECT_EQ(Prefs::GetString("data_unicorn_unreadable"), stored);
    // Entries 4 and 6 of the stored list are added to 111000, which gives seven flags; list_head
    // is no array, so that list keeps its start value.
    EXPECT_EQ(Flags(shop->list_unicorn.list_tail), "1110101");
    EXPECT_EQ(Flags(shop->list_unicorn.list_head), "111000");
    EXPECT_EQ(Prefs::GetString("data_unicorn"), stored);  // not rewritten until an unlock
}

TEST_F(WardrobeTest, ALockedItemWithoutAVideoOpensTheNoVideoPanelAndChangesNothing) {
    Start();
    hub->Tran_funtion(false);
    shop->Show_Listpr(4);
    Product_use* tail4 = items[3][3];
    EXPECT_TRUE(tail4->Buy_obj->activeSelf());
    tail4->Select_use();
    EXPECT_TRUE(hub->pn_nointernet->activeSelf());
    EXPECT_EQ(Style(), "0/0/0/0/0");
    EXPECT_FALSE(Prefs::HasKey("data_unicorn"));
    EXPECT_EQ(tail4->count_typer, 3);
    EXPECT_EQ(tail4->count_id, 4);
    EXPECT_TRUE(tail4->Buy_obj->activeSelf());
    hub->back_nointernet();
    EXPECT_FALSE(hub->pn_nointernet->activeSelf());
}

// The reward's action comes 0.3 s after the reward and the unlock 0.3 s after that, even when
// the child has left the wardrobe in between.
TEST_F(WardrobeTest, AnEarnedVideoUnlocksTheItemEvenAfterTheWardrobeCloses) {
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        // The first pass leaves a saved unlock behind, which would fail the missing-key check in
        // the second pass.
        Prefs::DeleteAll();
        Start();
        // Without an available video Select_use would open the no-video panel instead, as in the
        // test above.
        ads.SetRewardedAvailable(true);
        hub->Tran_funtion(false);
        shop->Show_Listpr(4);
        Product_use* tail4 = items[3][3];
        tail4->Select_use();
        if (closeFirst) hub->Tran_funtion(true);
        ads.Listener()->OnRewardedVideoRewarded("DefaultRewardedVideo");
        // The two delays add up to 0.6 s: 0.5 s is still too early, and the further 0.2 s passes
        // it.
        Seconds(0.5);
        EXPECT_FALSE(Prefs::HasKey("data_unicorn"));
        Seconds(0.2);
        data_unicorn stored;
        ASSERT_TRUE(JsonRecord::Read(Prefs::GetString("data_unicorn"), stored));
        EXPECT_EQ(Flags(stored.list_tail), "111100");
        EXPECT_EQ(Style(), "0/0/0/3/0");
        EXPECT_EQ(Attachment(look->Ske_anim.get(), "d1"), "tail3");
        EXPECT_FALSE(tail4->Buy_obj->activeSelf());
        // A repeated reward notification unlocks nothing twice.
        played.clear();
        ads.Listener()->OnRewardedVideoRewarded("DefaultRewardedVideo");
        Seconds(1);
        EXPECT_EQ(Count("305_ButtonSound"), 0);
        // The scene is taken down before the next pass calls Start, because a hub that is still
        // live makes a new one remove itself.
        Object::Destroy(root->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST_F(WardrobeTest, PanelsOpenOneAtATimeAndBackShowsTheChooserAndTheCurrentMark) {
    Start();
    hub->Tran_funtion(false);
    auto shown = [&] {
        std::string out;
        for (const Ref<GameObject>& p : shop->List_Product) out += p->activeSelf() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(shown(), "10000");  // opening the wardrobe shows the first panel
    shop->Show_Listpr(3);
    EXPECT_EQ(shown(), "00100");
    EXPECT_EQ(shop->i, 2);
    items[2][1]->Logo->SetActive(false);  // the scene's wiring hides the pressed item's mark
    items[2][1]->Select_use();
    shop->Products->SetActive(false);
    shop->Back();
    EXPECT_EQ(shown(), "00000");
    EXPECT_TRUE(shop->Products->activeSelf());
    EXPECT_TRUE(items[2][1]->Logo->activeSelf());
    // There are five panels, so 9 matches none: nothing opens and the current index stays 2.
    shop->Show_Listpr(9);
    EXPECT_EQ(shown(), "00000");
    EXPECT_EQ(shop->i, 2);
    for (const char* category : {"Horn", "Head", "Nail", "Tail", "Wing"}) {
        // The method is called by a name built from the category, and each call with 4 must set
        // its own key, such as Key_Horn_4.
        EXPECT_TRUE(shop->gameObject()->SendMessage(std::string("Update_") + category, {Arg{4}}));
        EXPECT_EQ(Prefs::GetInt(std::string("Key_") + category + "_4"), 1) << category;
    }
}

}  // namespace
}  // namespace kp::test
