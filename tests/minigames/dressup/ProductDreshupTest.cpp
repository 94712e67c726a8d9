/*
 * Follows a press on an item button to its result. A free item dresses its slots and saves its
 * field at once; a locked one asks for a rewarded video, remembers what was asked for, and is
 * granted after the reward and two delays. The remaining tests cover the ways this stops early: no
 * video, no reward, a button that matches no item, and a grant whose code is unknown. Each path is
 * judged by the skeleton, the stored texts, the badge and the number of button sounds.
 */
#include "minigames/dressup/Product_Dreshup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/minigames/dressup/DressupTest.h"

namespace kp::test {
namespace {

using Type = Product_Dreshup::Type_Product;

class ProductDreshupTest : public DressupTest {
protected:
    // Plays the ad network's part by reporting an earned reward to the registered listener. A test
    // that never calls it has a video without a reward.
    void Reward() { ads.Listener()->OnRewardedVideoRewarded("DefaultRewardedVideo"); }
};

TEST_F(ProductDreshupTest, AFreeItemDressesItsSlotsAndStoresItsField) {
    struct Case {
        Type type;
        int i;
        std::vector<std::string> slots;
        const char* outfit;
    };
    const Case cases[] = {
        {Type::da, 2, {"chan", "co", "Dau", "tay trai", "tay  phai"}, "2/0/0/0/0/0/0/0"},
        {Type::mu, 2, {"mu"}, "0/2/0/0/0/0/0/0"},
        {Type::tui, 1, {"tui"}, "0/0/1/0/0/0/0/0"},
        {Type::gangtay, 2, {"gang tay trai", "gang tay phai"}, "0/0/0/2/0/0/0/0"},
        {Type::toc, 1, {"toc", "mat phai", "mat trai"}, "0/0/0/0/1/0/0/0"},
        {Type::vay, 2, {"vay", "co tay trai", "co tay phai"}, "0/0/0/0/0/2/0/0"},
        {Type::vong, 1, {"vong"}, "0/0/0/0/0/0/1/0"},
        {Type::giay, 2, {"giay"}, "0/0/0/0/0/0/0/2"},
    };
    Princess_Controll& c = Build();
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        // Undresses the previous case, so the expected text has a single field that is not 0.
        Prefs::SetString("Key_StylePrincess", "0/0/0/0/0/0/0/0");
        c.Update_skin();
        Product_Dreshup& item = Item(k.type, k.i);
        Frames(1);
        // The badge is created visible; the frame before this lets the item hide it because it is
        // unlocked.
        EXPECT_FALSE(item.Buy_obj->activeSelf());
        const int sounds = buttonSounds;
        item.Select_use();
        EXPECT_EQ(buttonSounds, sounds + 1);
        for (const std::string& slot : k.slots) EXPECT_EQ(Shown(slot), Name(slot, k.i)) << slot;
        // Slot giay is the probe for untouched slots. This works because no case uses item 0,
        // which giay shows after the reset.
        EXPECT_EQ(Shown("giay") == Name("giay", k.i), k.type == Type::giay) << "other slots stay";
        EXPECT_EQ(Outfit(), k.outfit);
    }
    // Wearing a free item changes no unlock, so that record is not written.
    EXPECT_FALSE(Prefs::HasKey("data_princess"));
}

TEST_F(ProductDreshupTest, ALockedItemWithoutAVideoShowsTheNoVideoPanel) {
    Princess_Controll& c = Build();
    Product_Dreshup& item = Item(Type::vay, kFirstLocked);
    Frames(1);
    EXPECT_TRUE(item.Buy_obj->activeSelf());
    ads.SetRewardedAvailable(false);
    item.Select_use();
    EXPECT_EQ(buttonSounds, 1);
    EXPECT_TRUE(c.pn_nointernet->activeSelf());
    EXPECT_EQ(ads.CountOf("show_rewarded"), 0);
    EXPECT_EQ(Shown("vay"), "vay#0");
    // The text still has its seventeen fields; any save would have cut it to eight.
    EXPECT_EQ(Outfit(), "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0");
    c.back_NoInternet();
    EXPECT_FALSE(c.pn_nointernet->activeSelf());
}

TEST_F(ProductDreshupTest, AnEarnedVideoGrantsTheItemAfterTheAdServiceAndItsOwnDelay) {
    Princess_Controll& c = Build();
    Product_Dreshup& item = Item(Type::vay, kFirstLocked);
    Frames(1);
    ads.SetRewardedAvailable(true);
    item.Select_use();
    EXPECT_EQ(ads.CountOf("show_rewarded"), 1);
    EXPECT_EQ(analytics.Events().back(), Impression("ads_reward", "unlock_imgDreshup", "Succceed"));
    // The item remembers a code for its category and its index until the reward arrives. The code
    // for vay is 6 although its outfit field is 5.
    EXPECT_EQ(item.count_id, 6);
    EXPECT_EQ(item.count_typer, kFirstLocked);
    EXPECT_FALSE(c.pn_nointernet->activeSelf());

    Reward();
    Seconds(0.5);  // the ad service's 0.3 s have run, not yet the item's own 0.3 s
    EXPECT_FALSE(c.list_princess.list_vay[kFirstLocked]);
    // Brings the total to 0.7 s, past the 0.6 s that the two delays add up to.
    Seconds(0.2);
    EXPECT_TRUE(c.list_princess.list_vay[kFirstLocked]);
    EXPECT_EQ(Shown("vay"), "vay#3");
    EXPECT_EQ(Shown("co tay phai"), "co tay phai#3");
    EXPECT_EQ(Outfit(), "0/0/0/0/0/3/0/0");
    // The unlock is stored, not just held in memory, so it survives the next start.
    EXPECT_EQ(Record().find(R"("list_vay":[true,true,true,true])") != std::string::npos, true) << Record();
    EXPECT_FALSE(item.Buy_obj->activeSelf());
    EXPECT_EQ(buttonSounds, 2) << "the press and the grant";

    // The network repeats its notification: the item is not granted again.
    Reward();
    // Longer than both delays together, so a second grant would have sounded by now.
    Seconds(1);
    EXPECT_EQ(buttonSounds, 2);
}

TEST_F(ProductDreshupTest, AVideoClosedWithoutTheRewardGrantsNothing) {
    Princess_Controll& c = Build();
    Product_Dreshup& item = Item(Type::mu, kFirstLocked);
    Frames(1);
    ads.SetRewardedAvailable(true);
    item.Select_use();
    // Well past the 0.6 s a grant takes, so the item is refused and not merely late.
    Seconds(2);
    EXPECT_FALSE(c.list_princess.list_mu[kFirstLocked]);
    EXPECT_TRUE(item.Buy_obj->activeSelf());
    EXPECT_FALSE(Prefs::HasKey("data_princess"));
    EXPECT_EQ(Shown("mu"), "mu#0");
}

TEST_F(ProductDreshupTest, AButtonOutsideTheTablesIsInert) {
    struct Case {
        Type type;
        int i;
    };
    // Three values that are no category, then an index one past the last item and one below the
    // first.
    const Case cases[] = {{static_cast<Type>(0), 1},
                          {static_cast<Type>(8), 1},
                          {static_cast<Type>(-16), 0},
                          {Type::mu, kItems},
                          {Type::da, -1}};
    Princess_Controll& c = Build();
    // A video is on offer, so the zero counts below mean that none was asked for.
    ads.SetRewardedAvailable(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type) * 100 + k.i);
        Product_Dreshup& item = Item(k.type, k.i);
        Frames(1);
        const int sounds = buttonSounds;
        item.Select_use();
        EXPECT_EQ(buttonSounds, sounds + 1) << "the press still sounds";
        EXPECT_EQ(Outfit(), "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0");
        EXPECT_EQ(ads.CountOf("show_rewarded"), 0);
        // A grant by name with nothing remembered neither dresses nor starts a video.
        item.HandleSongComplete();
        EXPECT_EQ(ads.CountOf("show_rewarded"), 0);
    }
    EXPECT_FALSE(c.pn_nointernet->activeSelf());
}

TEST_F(ProductDreshupTest, AGrantWithAnUnknownCodeLeavesTheItemLockedAndStartsNoVideo) {
    Build();
    Product_Dreshup& item = Item(Type::tui, kFirstLocked);
    Frames(1);
    ads.SetRewardedAvailable(true);
    // Set by hand in place of a press. With the item locked and a video available, a grant that
    // fell back to the locked path would show up as a started video.
    item.count_id = 9;
    item.count_typer = kFirstLocked;
    item.HandleSongComplete();
    EXPECT_EQ(ads.CountOf("show_rewarded"), 0);
    EXPECT_TRUE(item.Buy_obj->activeSelf());
    EXPECT_TRUE(log.Contains("left this item locked"));
}

}  // namespace
}  // namespace kp::test
