#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace kp {

// A bone's placement in its parent bone's space (skeleton space for a root bone).
struct BonePose {
    float x = 0.f, y = 0.f;
    float rotation = 0.f;  // degrees, counter-clockwise
    float scaleX = 1.f, scaleY = 1.f;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    BonePose setup;
};

// A named place on a bone where one attachment at a time is drawn; slots draw in the order added.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachmentName;  // the setup attachment, empty for none
};

// A picture a slot can show, placed in its bone's space.
struct AttachmentData {
    std::string sprite;
    Vector2 offset{};
    Vector2 size{1, 1};  // skeleton units
    float rotation = 0.f;
};

// One key of a bone timeline: offsets added to the bone's setup pose, scale multiplied.
struct BoneKey {
    float time = 0.f;
    float x = 0.f, y = 0.f;
    float rotation = 0.f;
    float scale = 1.f;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> keys;  // sorted by time, linear between keys
    BoneKey Sample(float time) const;
};

struct SkeletonAnimationData {
    std::string name;
    float length = 1.f;  // seconds
    std::vector<BoneTimeline> timelines;
    SkeletonAnimationData& Key(int bone, BoneKey key);
};

// The content data of a skeleton, shared by every SkeletonAnimation made from it: changing a
// slot's setup attachment here shows on each of them once they are re-initialised. Built by
// content in C++:
//   auto d = std::make_shared<SkeletonData>("princess");
//   int root = d->AddBone("root");
//   int head = d->AddBone("head", root, {0, 2});
//   d->AddSlot("hat", head, "hat1");
//   d->AddAttachment("hat", "hat1", {"hat_red", {0, 0.5f}, {1, 0.6f}});
//   d->AddAnimation("idle", 2.f).Key(head, {0}).Key(head, {1, 0, 0.1f}).Key(head, {2});
class SkeletonData {
public:
    explicit SkeletonData(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Returns the bone's index; a bad parent index is logged and makes a root.
    int AddBone(std::string name, int parent = -1, BonePose setup = {});
    // Returns the slot's index; a bad bone index is logged and uses bone 0.
    int AddSlot(std::string name, int bone, std::string setupAttachment = {});
    void AddAttachment(const std::string& slot, const std::string& name, AttachmentData data);
    SkeletonAnimationData& AddAnimation(std::string name, float length);

    int FindBone(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    // Null when the skeleton has no slot of that name: the caller reports it.
    SlotData* FindSlot(std::string_view name);
    const SlotData* FindSlot(std::string_view name) const;
    const AttachmentData* FindAttachment(const std::string& slot, const std::string& name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::deque<SkeletonAnimationData>& animations() const { return animations_; }

private:
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::map<std::pair<std::string, std::string>, AttachmentData> attachments_;
    std::deque<SkeletonAnimationData> animations_;
};

using SkeletonDataPtr = std::shared_ptr<SkeletonData>;

}  // namespace kp
