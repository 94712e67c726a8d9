#include "minigames/dressup/scene/PrincessLook.h"

#include <array>
#include <string>
#include <vector>

#include "minigames/dressup/Princess_Controll.h"

namespace kp::dressup {
namespace {

// Designed in pixels (y up, origin at her waist): a hundred of them make a world unit.
constexpr float kUnit = 0.01f;

enum Bone { kRoot, kBody, kHead, kArmLeft, kArmRight, kBones };

struct BoneRow {
    const char* name;
    int parent;
    float x, y;  // pixels, from the parent bone
};
constexpr std::array<BoneRow, kBones> kBoneRows{{
    {"root", -1, 0, 0},
    {"body", kRoot, 0, 0},
    {"head", kBody, 0, 140},
    {"arm_left", kBody, 74, 100},
    {"arm_right", kBody, -74, 100},
}};

// The slots in drawing order, each with the picture family of its items ("<sprite>0" to
// "<sprite>5", baked at exactly `w` x `h`) and where that picture sits in the figure.
struct SlotRow {
    const char* slot;
    const char* sprite;
    int bone;
    float x, y;  // the picture's centre in the figure, pixels
    float w, h;
};
constexpr std::array<SlotRow, 17> kSlotRows{{
    {"chan", "dressup_legs", kRoot, 0, -255, 84, 100},
    {"giay", "dressup_shoes", kRoot, 0, -300, 124, 44},
    {"co", "dressup_neck", kBody, 0, 118, 32, 50},
    {"vay", "dressup_dress", kBody, 0, -50, 300, 330},
    {"vong", "dressup_necklace", kBody, 0, 84, 84, 60},
    {"tay trai", "dressup_arm_left", kArmLeft, 74, 18, 34, 180},
    {"tay  phai", "dressup_arm_right", kArmRight, -74, 18, 34, 180},
    {"co tay trai", "dressup_sleeve_left", kArmLeft, 74, 45, 64, 150},
    {"co tay phai", "dressup_sleeve_right", kArmRight, -74, 45, 64, 150},
    {"gang tay trai", "dressup_glove_left", kArmLeft, 74, -55, 44, 50},
    {"gang tay phai", "dressup_glove_right", kArmRight, -74, -55, 44, 50},
    {"tui", "dressup_bag", kArmRight, -82, -96, 76, 76},
    {"Dau", "dressup_head", kHead, 0, 205, 156, 150},
    {"mat trai", "dressup_eye_left", kHead, 26, 203, 28, 34},
    {"mat phai", "dressup_eye_right", kHead, -26, 203, 28, 34},
    {"toc", "dressup_hair", kHead, 0, 195, 214, 250},
    {"mu", "dressup_hat", kHead, 0, 292, 110, 80},
}};

// The idle sway, pixels: she breathes, her head rocks a little and her arms follow.
struct IdleKey {
    int bone;
    float time, x, y;
};
constexpr float kIdleLength = 3.f;
constexpr IdleKey kIdleKeys[] = {
    {kBody, 0.f, 0, 0},     {kBody, 1.5f, 0, 3},   {kBody, 3.f, 0, 0},     {kHead, 0.f, 0, 0},
    {kHead, 0.75f, 2, 1},   {kHead, 2.25f, -2, 1}, {kHead, 3.f, 0, 0},     {kArmLeft, 0.f, 0, 0},
    {kArmLeft, 1.5f, 1, 0}, {kArmLeft, 3.f, 0, 0}, {kArmRight, 0.f, 0, 0}, {kArmRight, 1.5f, -1, 0},
    {kArmRight, 3.f, 0, 0},
};

std::string Attachment(const SlotRow& row, int item) { return row.sprite + std::to_string(item); }

// Where a bone sits in the figure, summed along its parents.
Vector2 BoneInFigure(int bone) {
    Vector2 at{};
    for (int b = bone; b >= 0; b = kBoneRows[static_cast<std::size_t>(b)].parent)
        at = {at.x + kBoneRows[static_cast<std::size_t>(b)].x, at.y + kBoneRows[static_cast<std::size_t>(b)].y};
    return at;
}

}  // namespace

SkeletonDataPtr MakePrincessSkeleton() {
    auto data = std::make_shared<SkeletonData>("princess");
    for (const BoneRow& b : kBoneRows) data->AddBone(b.name, b.parent, {b.x * kUnit, b.y * kUnit});
    for (const SlotRow& row : kSlotRows) {
        data->AddSlot(row.slot, row.bone, Attachment(row, 0));
        const Vector2 bone = BoneInFigure(row.bone);
        for (int item = 0; item < kItems; ++item)
            data->AddAttachment(row.slot, Attachment(row, item),
                                {Attachment(row, item),
                                 {(row.x - bone.x) * kUnit, (row.y - bone.y) * kUnit},
                                 {row.w * kUnit, row.h * kUnit}});
    }
    SkeletonAnimationData& idle = data->AddAnimation(kIdle, kIdleLength);
    for (const IdleKey& k : kIdleKeys) idle.Key(k.bone, {k.time, k.x * kUnit, k.y * kUnit});
    return data;
}

void FillAttachmentTables(Princess_Controll& controller) {
    for (const Princess_Controll::SlotRow& outfit : Princess_Controll::OutfitRows()) {
        std::vector<std::string>& table = controller.*outfit.table;
        table.clear();
        for (const SlotRow& row : kSlotRows)
            if (std::string(row.slot) == outfit.slot)
                for (int item = 0; item < kItems; ++item) table.push_back(Attachment(row, item));
    }
}

Data_Princess StartUnlocks() {
    std::vector<bool> start(kItems, false);
    for (int item = 0; item < kFreeItems; ++item) start[static_cast<std::size_t>(item)] = true;
    return {start, start, start, start, start, start, start, start};
}

}  // namespace kp::dressup
