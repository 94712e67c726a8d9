#include <gtest/gtest.h>

#include "tests/unicorn/StableTest.h"
#include "unicorn/UnicornStyle.h"

namespace kp::test {
namespace {

using UnicornLookTest = StableTest;

// What a stored style string puts on the unicorn, its feeding head and its wings; a bad field
// draws the category's first item (no wings), and the stored text stays as it was.
TEST_F(UnicornLookTest, StoredStyleDrawsEverySlotAndTheWingTable) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* horn;
        const char* hair;
        const char* hoof;
        const char* tail;
        const char* wings;
        const char* wingLook;  // slot "w1" of the skeletal wings
        int wingIndex;
        bool logged;
    };
    const Case cases[] = {
        {nullptr, "horn0", "hair0", "hoof0", "tail0", "0000", "", -1, false},
        {"2/1/3/4/0", "horn2", "hair1", "hoof3", "tail4", "0000", "", -1, false},
        {"0/0/0/0/1", "horn0", "hair0", "hoof0", "tail0", "1000", "w1", 0, false},
        {"0/0/0/0/2", "horn0", "hair0", "hoof0", "tail0", "1000", "w2", 0, false},
        {"0/0/0/0/3", "horn0", "hair0", "hoof0", "tail0", "0100", "", 1, false},
        {"0/0/0/0/5", "horn0", "hair0", "hoof0", "tail0", "0001", "", 3, false},
        {"0/0/0/0/6", "horn0", "hair0", "hoof0", "tail0", "0000", "", -1, true},
        {"9/x/-1/3", "horn0", "hair0", "hoof0", "tail3", "0000", "", -1, true},
        {"5/+2/ 1/99999999999/w", "horn5", "hair0", "hoof0", "tail0", "0000", "", -1, true},
        {"1/2", "horn1", "hair2", "hoof0", "tail0", "0000", "", -1, true},
        {"//////", "horn0", "hair0", "hoof0", "tail0", "0000", "", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        if (c.stored) Prefs::SetString("Key_StyleUnicorn", c.stored);
        log.Clear();
        Start();
        EXPECT_EQ(Style(), c.stored ? c.stored : "0/0/0/0/0");
        EXPECT_EQ(Attachment(look->Ske_anim.get(), "h1"), c.horn);
        EXPECT_EQ(Attachment(look->Ske_anim_Head.get(), "t1"), c.hair);
        EXPECT_EQ(Attachment(look->Ske_anim_Head.get(), "b1"), std::string("piece") + (c.hair + 4));
        for (const char* slot : {"n1", "n2", "n3", "n4"}) EXPECT_EQ(Attachment(look->Ske_anim.get(), slot), c.hoof);
        EXPECT_EQ(Attachment(look->Ske_anim.get(), "d1"), c.tail);
        EXPECT_EQ(Wings(), c.wings);
        EXPECT_EQ(Attachment(look->ske_anim_wing.get(), "w1"), c.wingLook);
        EXPECT_EQ(look->Wing_index, c.wingIndex);
        head->Update_skin();
        EXPECT_EQ(Attachment(head->Ske_anim.get(), "s 2"), std::string("b") + c.horn);
        EXPECT_EQ(Attachment(head->Ske_anim.get(), "t 1"), std::string("b") + c.hair);
        EXPECT_EQ(Attachment(head->Ske_anim.get(), "b1 1"), std::string("bpiece") + (c.hair + 4));
        EXPECT_EQ(Attachment(head->Ske_anim.get(), "b 1 2"), std::string("bpiece2_") + (c.hair + 4));
        EXPECT_EQ(log.Contains("unicorn style"), c.logged);
        // Each bad text is reported once per run, however often the look is redrawn.
        const std::size_t lines = log.lines().size();
        look->Update_Skin();
        EXPECT_EQ(log.lines().size(), lines);
        Object::Destroy(root->transform()->parent()->gameObject());
        Frames(1);
    }
}

// The first pick after a bad string writes exactly five fields, unreadable ones as 0.
TEST_F(UnicornLookTest, APickRewritesABadStringAsFiveFields) {
    const std::pair<const char*, const char*> cases[] = {
        {"9/x/-1/3", "2/0/0/3/0"},
        {"1", "2/0/0/0/0"},
        {"0/1/2/3/4/5/6", "2/1/2/3/4"},
        {"", "2/0/0/0/0"},
    };
    for (const auto& [stored, saved] : cases) {
        SCOPED_TRACE(stored);
        Prefs::SetString("Key_StyleUnicorn", stored);
        Start();
        hub->Tran_funtion(false);
        items[0][2]->Select_use();
        EXPECT_EQ(Style(), saved);
        Object::Destroy(root->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST_F(UnicornLookTest, WingItemsFollowTheWingTableAndARedrawShowsTheSame) {
    Prefs::SetString("data_unicorn", R"({"list_wing":[true,true,true,false,true,false]})");
    Start();
    hub->Tran_funtion(false);
    struct Step {
        int item;
        const char* style;
        const char* wings;
        const char* wingLook;
    };
    const Step steps[] = {
        {2, "0/0/0/0/1", "1000", "w1"}, {3, "0/0/0/0/2", "1000", "w2"}, {5, "0/0/0/0/4", "0010", "w2"},
        {2, "0/0/0/0/1", "1000", "w1"}, {1, "0/0/0/0/0", "0000", "w1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        items[4][s.item - 1]->Select_use();
        EXPECT_EQ(Style(), s.style);
        EXPECT_EQ(Wings(), s.wings);
        EXPECT_EQ(Attachment(look->ske_anim_wing.get(), "w1"), s.wingLook);
        look->Update_Skin();
        EXPECT_EQ(Wings(), s.wings);
    }
    items[4][3]->Use_default("0");  // the default item's press needs no unlock
    EXPECT_EQ(Wings(), "0000");
    EXPECT_EQ(look->Wing_index, -1);
}

// One name, two argument counts: a call by name reaches the one that fits.
TEST_F(UnicornLookTest, UpdateSkinByNameTellsItsTwoFormsApart) {
    Prefs::SetString("Key_StyleUnicorn", "3/0/0/0/0");
    Start();
    GameObject* unicorn = hub->Unicorn.get();
    EXPECT_TRUE(unicorn->SendMessage(
        "Update_Skin", {Arg{std::string("horn5")}, Arg{std::string("h1")}, Arg{look->Ske_anim->gameObject()}}));
    EXPECT_EQ(Attachment(look->Ske_anim.get(), "h1"), "horn5");
    EXPECT_EQ(Attachment(look->Ske_anim.get(), "d1"), "tail0");
    EXPECT_TRUE(unicorn->SendMessage("Update_Skin"));
    EXPECT_EQ(Attachment(look->Ske_anim.get(), "h1"), "horn3");
    // The update is in the shared data: a second display of the same skeleton shows it too.
    SkeletonAnimation* copy = Ske(*world, "copy", nullptr, look->Ske_anim->skeletonData);
    EXPECT_EQ(Attachment(copy, "h1"), "horn3");
    EXPECT_TRUE(unicorn->SendMessage(
        "Update_Skin", {Arg{std::string("x")}, Arg{std::string("no slot")}, Arg{look->Ske_anim->gameObject()}}));
    EXPECT_TRUE(log.Contains("has no slot \"no slot\""));
}

TEST_F(UnicornLookTest, TheStableUnicornBreathesAndTheHeadChewsThenRestsAgain) {
    Start();
    EXPECT_EQ(look->Ske_anim->AnimationName(), "idle");
    head->Ske_anim->SetAnimation(0, "Eat", false);
    Seconds(0.6);
    EXPECT_EQ(head->Ske_anim->AnimationName(), "Eat");  // the head's object is hidden: no frame runs
    hub->Eat();
    Seconds(0.6);
    EXPECT_EQ(head->Ske_anim->AnimationName(), "idle");
}

}  // namespace
}  // namespace kp::test
