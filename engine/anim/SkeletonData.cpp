/*
 * Builds the content data of a skeleton and answers lookups by name or time. Bones and slots are
 * addressed by the index their Add call returns, so a parent bone has to be added before its
 * children and a bone before the slots on it. Animations hold one timeline per keyed bone, which
 * Key fills in time order and Sample reads back with linear blending.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace kp {

// Before the first key and after the last one the end key is held. Without keys the default key
// comes back: zero offsets and scale 1, which leave the setup pose unchanged.
BoneKey BoneTimeline::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    // Times at or beyond the end keys have returned already, so next is neither begin nor end and
    // both neighbours exist. With keys at 0 (y 0) and 1 (y 0.1), time 0.25 gives u = 0.25 and y =
    // 0.025.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey& k) { return t < k.time; });
    const BoneKey& a = *(next - 1);
    const BoneKey& b = *next;
    float span = b.time - a.time;
    float u = span > 0.f ? (time - a.time) / span : 1.f;
    auto mix = [u](float x, float y) { return x + (y - x) * u; };
    return {time, mix(a.x, b.x), mix(a.y, b.y), mix(a.rotation, b.rotation), mix(a.scale, b.scale)};
}

SkeletonAnimationData& SkeletonAnimationData::Key(int bone, BoneKey key) {
    auto it =
        std::find_if(timelines.begin(), timelines.end(), [bone](const BoneTimeline& t) { return t.bone == bone; });
    if (it == timelines.end()) it = timelines.insert(timelines.end(), BoneTimeline{bone, {}});
    // Sample's search relies on this order. A key at an already used time goes after the existing
    // one; between the end keys this makes a step, as Sample blends towards the earlier key and
    // takes the later one from that time on.
    auto at = std::upper_bound(it->keys.begin(), it->keys.end(), key.time,
                               [](float t, const BoneKey& k) { return t < k.time; });
    it->keys.insert(at, key);
    return *this;
}

int SkeletonData::AddBone(std::string name, int parent, BonePose setup) {
    // Only indices handed out so far pass, so a parent always has a lower index than its children
    // and no cycle can form.
    if (parent < -1 || parent >= static_cast<int>(bones_.size())) {
        Debug::Log("SkeletonData " + name_ + ": bone " + name + " has no parent " + std::to_string(parent) +
                   "; made a root");
        parent = -1;
    }
    bones_.push_back({std::move(name), parent, setup});
    return static_cast<int>(bones_.size()) - 1;
}

int SkeletonData::AddSlot(std::string name, int bone, std::string setupAttachment) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) {
        Debug::Log("SkeletonData " + name_ + ": slot " + name + " has no bone " + std::to_string(bone) +
                   "; using bone 0");
        bone = 0;
    }
    slots_.push_back({std::move(name), bone, std::move(setupAttachment)});
    return static_cast<int>(slots_.size()) - 1;
}

void SkeletonData::AddAttachment(const std::string& slot, const std::string& name, AttachmentData data) {
    // A second attachment with the same slot and name replaces the first.
    attachments_[{slot, name}] = std::move(data);
}

SkeletonAnimationData& SkeletonData::AddAnimation(std::string name, float length) {
    // Written as a negated test so that NaN becomes 0 along with negative lengths.
    if (!(length >= 0.f)) length = 0.f;
    for (SkeletonAnimationData& a : animations_)
        if (a.name == name) {
            // Reusing a name drops the old timelines but keeps the element in place, so references
            // to it now see the new animation.
            a = SkeletonAnimationData{std::move(name), length, {}};
            return a;
        }
    // Appending to a deque leaves references to its elements valid, so the returned one survives
    // later AddAnimation calls.
    return animations_.emplace_back(SkeletonAnimationData{std::move(name), length, {}});
}

int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into a vector: a later AddSlot may move the slots and leave it dangling.
SlotData* SkeletonData::FindSlot(std::string_view name) {
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

const AttachmentData* SkeletonData::FindAttachment(const std::string& slot, const std::string& name) const {
    auto it = attachments_.find({slot, name});
    return it == attachments_.end() ? nullptr : &it->second;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimationData& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace kp
