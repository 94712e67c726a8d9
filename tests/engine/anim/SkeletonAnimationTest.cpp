/*
 * Checks how skeleton displays share one set of skeleton data while keeping attachments of their
 * own, and how animation poses what is drawn. A change to the setup attachment goes into the
 * shared data and reaches a display when that display is initialised again; a plain attachment
 * change stays on one display. The fixture builds the data once, makes displays over it, and reads
 * the outcome from the sprites they draw.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

class SkeletonAnimationTest : public test::WorldTest {
protected:
    SkeletonAnimationTest() {
        int root = data->AddBone("root");
        arm = data->AddBone("arm", root, {1.f, 0.f});
        data->AddSlot("body", root, "body");
        data->AddSlot("hat", root, "hat1");
        // This slot starts without an attachment, so it adds no sprite until a test gives it one.
        data->AddSlot("glove", arm, "");
        data->AddAttachment("body", "body", {"body_pic", {0, 0}, {2, 2}});
        data->AddAttachment("hat", "hat1", {"hat_red", {0, 1}, {1, 0.5f}});
        data->AddAttachment("hat", "hat2", {"hat_blue", {0, 1}, {1, 0.5f}});
        // The arm turns from 0 to 90 degrees over one second, without moving.
        data->AddAnimation("wave", 1.f).Key(arm, {0.f}).Key(arm, {1.f, 0.f, 0.f, 90.f});
    }
    SkeletonAnimation* Display(const char* name) {
        World::BuildScope scope(*world);
        auto* s = GameObject::Create(name)->AddComponent<SkeletonAnimation>();
        // Every display holds the same data object, not a copy; the setup tests depend on this.
        s->skeletonData = data;
        return s;
    }
    std::vector<std::string> Sprites(SkeletonAnimation* s) {
        DrawList list;
        DrawContext ctx{.list = list, .source = "a"};
        s->Draw(ctx);
        std::vector<std::string> out;
        for (const DrawItem& i : list.items()) out.push_back(i.sprite);
        return out;
    }

    // Members are initialised before the constructor body runs, so the body can already fill the
    // data.
    SkeletonDataPtr data = std::make_shared<SkeletonData>("princess");
    int arm = 0;
};

TEST_F(SkeletonAnimationTest, SetupAttachmentChangeShowsOnEveryDisplayAfterReinitialising) {
    SkeletonAnimation* a = Display("a");
    SkeletonAnimation* b = Display("b");
    EXPECT_EQ(Sprites(a), (std::vector<std::string>{"body_pic", "hat_red"}));

    ASSERT_TRUE(a->SetSetupAttachment("hat", "hat2"));
    EXPECT_EQ(data->FindSlot("hat")->attachmentName, "hat2");
    EXPECT_EQ(Sprites(b), (std::vector<std::string>{"body_pic", "hat_red"}));  // not yet re-initialised
    // Initialising one display does not refresh the other, so both need the call.
    a->Initialize(true);
    b->Initialize(true);
    EXPECT_EQ(Sprites(a), (std::vector<std::string>{"body_pic", "hat_blue"}));
    EXPECT_EQ(Sprites(b), (std::vector<std::string>{"body_pic", "hat_blue"}));

    // A display's own attachment change stays on that display.
    ASSERT_TRUE(a->SetAttachment("hat", "hat1"));
    EXPECT_EQ(Sprites(b), (std::vector<std::string>{"body_pic", "hat_blue"}));
    EXPECT_EQ(data->FindSlot("hat")->attachmentName, "hat2");
}

TEST_F(SkeletonAnimationTest, MissingSlotOrAttachmentChangesNothing) {
    SkeletonAnimation* a = Display("a");
    std::vector<std::string> heard;
    // The observer is shared by all displays and holds a reference to the local list, so it has to
    // be removed before the test ends.
    SkeletonAnimation::SetSkinObserver([&](const SkeletonAnimation::SkinEvent& e) {
        heard.push_back(e.object->name + ":" + e.slot + "=" + e.attachment);
    });
    EXPECT_EQ(a->FindSlot("tail"), nullptr);
    EXPECT_EQ(data->FindSlot("tail"), nullptr);
    EXPECT_FALSE(a->SetSetupAttachment("tail", "t1"));
    EXPECT_FALSE(a->SetAttachment("tail", "t1"));

    // An unknown attachment is accepted as long as the slot exists. After initialising, the slot
    // draws nothing and the log names the missing attachment.
    ASSERT_TRUE(a->SetSetupAttachment("hat", "no_such_hat"));
    a->Initialize(true);
    EXPECT_EQ(Sprites(a), (std::vector<std::string>{"body_pic"}));
    EXPECT_TRUE(log.Contains("slot hat has no attachment no_such_hat"));
    SkeletonAnimation::SetSkinObserver(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"a:hat=no_such_hat"}) << "the observer hears what was set, only";
}

TEST_F(SkeletonAnimationTest, AnimationTurnsBonesAndSurvivesReinitialising) {
    SkeletonAnimation* a = Display("a");
    data->AddAttachment("glove", "g", {"glove_pic", {1, 0}, {1, 1}});
    a->SetAttachment("glove", "g");
    ASSERT_TRUE(a->SetAnimation(0, "wave", false));
    // Neither a missing animation nor the first track index past the end may disturb the one
    // already playing.
    EXPECT_FALSE(a->SetAnimation(0, "dance", true));
    EXPECT_FALSE(a->SetAnimation(SkeletonAnimation::kMaxTracks, "wave", true));
    EXPECT_EQ(a->AnimationName(), "wave");
    // Twice the animation's length: without looping it stays on its last key, so the arm rests at
    // 90 degrees.
    Seconds(2.0);
    ASSERT_NE(a->GetCurrent(0), nullptr);
    EXPECT_TRUE(a->GetCurrent(0)->complete);
    // The arm bone at (1, 0) turned a quarter: the glove one unit along it sits at (1, 1).
    DrawList list;
    DrawContext ctx{.list = list, .source = "a"};
    a->Draw(ctx);
    ASSERT_EQ(list.items().size(), 3u);
    // Items follow the order in which the slots were added: body, hat, glove.
    const DrawItem& glove = list.items()[2];
    EXPECT_NEAR(glove.rotation, 90.f, 1e-3f);
    // At 72 pixels a unit, (1, 1) lies at 712 and 432 from a centre of 640 and 360, with y growing
    // upwards.
    EXPECT_NEAR(glove.rect.x + glove.rect.width / 2, 640.f + 72.f, 1e-2f);
    EXPECT_NEAR(glove.rect.y + glove.rect.height / 2, 360.f + 72.f, 1e-2f);

    // Initialising again keeps the animation on its track but starts it over from time zero.
    a->Initialize(true);
    EXPECT_EQ(a->AnimationName(), "wave");
    EXPECT_FLOAT_EQ(a->GetCurrent(0)->time, 0.f);
}

}  // namespace
}  // namespace kp
