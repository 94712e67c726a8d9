/*
 * Checks the generated princess against the controller's tables: the skeleton must have the slots
 * the outfit rows name, and each table entry must resolve to an attachment with its own picture. A
 * mismatch between the two would leave a slot that cannot be dressed. The free items a new player
 * starts with are checked as well.
 */
#include "minigames/dressup/scene/PrincessLook.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "minigames/dressup/Princess_Controll.h"
#include "tests/minigames/dressup/DressupTest.h"

namespace kp::test {
namespace {

using PrincessLookTest = DressupTest;

TEST_F(PrincessLookTest, TheSkeletonHasExactlyTheSlotsOfTheOutfitWithEveryItemOfEach) {
    SkeletonDataPtr skeleton = dressup::MakePrincessSkeleton();
    std::set<std::string> slots;
    for (const SlotData& s : skeleton->slots()) slots.insert(s.name);
    EXPECT_EQ(slots, (std::set<std::string>{"chan", "co", "Dau", "tay trai", "tay  phai", "mu", "tui", "gang tay trai",
                                            "gang tay phai", "mat trai", "mat phai", "toc", "co tay trai",
                                            "co tay phai", "vay", "vong", "giay"}));
    // The set above hides repeated names, so the plain count is needed to show that no slot occurs
    // twice.
    EXPECT_EQ(skeleton->slots().size(), 17u);

    World::BuildScope scope(*world);
    auto* c = world->CreateObject("Dreshup")->AddComponent<Princess_Controll>();
    // Just the name tables are wanted here, so the controller gets no display or panels.
    dressup::FillAttachmentTables(*c);
    std::set<std::string> pictures;
    for (const Princess_Controll::SlotRow& row : Princess_Controll::OutfitRows()) {
        const std::vector<std::string>& table = c->*row.table;
        // The namespace is required: a bare kItems would be the fixture's 4, not the real number
        // of items.
        ASSERT_EQ(table.size(), static_cast<std::size_t>(dressup::kItems)) << row.slot;
        for (const std::string& name : table) {
            const AttachmentData* a = skeleton->FindAttachment(row.slot, name);
            ASSERT_NE(a, nullptr) << row.slot << " " << name;
            pictures.insert(a->sprite);
        }
        EXPECT_EQ(skeleton->FindSlot(row.slot)->attachmentName, table[0]) << "she starts in item 0";
    }
    // Collected in a set, so two items sharing a picture would make the total fall short of 17
    // times the item count.
    EXPECT_EQ(pictures.size(), 17u * dressup::kItems) << "every item of every slot is a picture of its own";
    EXPECT_NE(skeleton->FindAnimation(dressup::kIdle), nullptr);
}

TEST_F(PrincessLookTest, TheFirstThreeItemsOfEachCategoryAreFree) {
    const Data_Princess start = dressup::StartUnlocks();
    // Six entries, unlike the fixture's four, since this is the real starting record.
    const std::vector<bool> expected{true, true, true, false, false, false};
    for (const auto* list : {&start.list_da, &start.list_mu, &start.list_tui, &start.list_gangtay, &start.list_toc,
                             &start.list_vay, &start.list_vong, &start.list_giay})
        EXPECT_EQ(*list, expected);
}

}  // namespace
}  // namespace kp::test
