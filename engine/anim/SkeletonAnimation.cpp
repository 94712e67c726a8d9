/*
 * Plays keyed bone animations on a skeleton and draws its slots as sprites. Initialize copies the
 * slots from the skeleton data and restarts the tracks, Step advances track times, and Pose
 * rebuilds the bone matrices that Draw and BoneWorldPosition read. The matrices are relative to
 * the object, whose transform is applied on reading. initialisedFrom_ records which data the slots
 * and matrices belong to, and EnsureInitialised rebuilds them when skeletonData has been changed
 * since.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimModule.h"
#include "engine/anim/ScreenPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SortingLayer.h"

namespace kp {
namespace {

// One observer serves every SkeletonAnimation, and setting another replaces it. As a local static
// it is built on first use, so it can be set during static initialisation.
SkeletonAnimation::SkinObserver& TheSkinObserver() {
    static SkeletonAnimation::SkinObserver observer;
    return observer;
}

}  // namespace

void SkeletonAnimation::SetSkinObserver(SkinObserver observer) { TheSkinObserver() = std::move(observer); }

const ClassInfo& SkeletonAnimation::StaticClass() {
    static const ClassInfo info("SkeletonAnimation", {
                                                         KP_OP(SkeletonAnimation, SetAnimation),
                                                         KP_OP(SkeletonAnimation, SetSetupAttachment),
                                                         KP_OP(SkeletonAnimation, Initialize),
                                                     });
    return info;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (!skeletonData) {
        // The insert succeeds only the first time, so the message is logged once per component.
        if (warned_.insert("nodata").second)
            Debug::Log("SkeletonAnimation on " + gameObject()->Path() + " has no skeleton data");
        // Makes EnsureInitialised report failure. The tracks are kept, and restart once data is
        // set that has their animations.
        initialisedFrom_ = nullptr;
        slots_.clear();
        pose_.clear();
        world_.clear();
        return;
    }
    if (!overwrite && initialisedFrom_ == skeletonData) return;
    // Must be set before SetAnimation is called below: that calls EnsureInitialised, which would
    // otherwise start Initialize again without end.
    initialisedFrom_ = skeletonData;
    slots_.clear();
    const std::vector<SlotData>& slots = skeletonData->slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots_.push_back({slots[i].name, static_cast<int>(i), slots[i].attachmentName});
    // Tracks outlive a change of data but start over. One whose animation is not in the new data
    // is emptied in place, so the others keep their numbers.
    for (TrackEntry& t : tracks_) {
        if (!t.animation.empty() && !skeletonData->FindAnimation(t.animation)) t = TrackEntry{};
        t.time = 0.f;
        t.complete = false;
    }
    // An animation already set on track 0 wins over the starting one.
    if (!startingAnimation.empty() && (tracks_.empty() || tracks_[0].animation.empty()))
        SetAnimation(0, startingAnimation, startingLoop);
    // SetAnimation poses only on success, so the pose is also built here for the other cases.
    Pose();
}

bool SkeletonAnimation::EnsureInitialised() {
    if (skeletonData != initialisedFrom_) Initialize(true);
    return initialisedFrom_ != nullptr;
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loop) {
    if (!EnsureInitialised()) return false;
    if (track < 0 || track >= kMaxTracks) {
        Debug::Log("SkeletonAnimation on " + gameObject()->Path() + ": no track " + std::to_string(track));
        return false;
    }
    if (!skeletonData->FindAnimation(animation)) {
        Debug::Log("SkeletonAnimation on " + gameObject()->Path() + ": animation not found: " + animation);
        return false;
    }
    // Lower tracks created on the way stay empty: setting track 2 first leaves 0 and 1 without an
    // animation.
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    // The whole entry is replaced, so setting the animation already playing restarts it.
    tracks_[static_cast<std::size_t>(track)] = TrackEntry{animation, loop, 0.f, 1.f, false};
    Pose();
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    // Empties the entry instead of erasing it, which would renumber the higher tracks.
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[static_cast<std::size_t>(track)] = {};
    Pose();
}

void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
    Pose();
}

// The pointer leads into tracks_, so do not keep it past a SetAnimation, which may resize the
// vector, or a ClearTracks.
const TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    const TrackEntry& t = tracks_[static_cast<std::size_t>(track)];
    return t.animation.empty() ? nullptr : &t;
}

std::string SkeletonAnimation::AnimationName() const {
    const TrackEntry* t = GetCurrent(0);
    return t ? t->animation : std::string();
}

// The pointer is good until Initialize rebuilds slots_, which a change of skeletonData also brings
// about.
Slot* SkeletonAnimation::FindSlot(const std::string& name) {
    if (!EnsureInitialised()) return nullptr;
    for (Slot& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

// Changes this component's slot only, until the next rebuild. The attachment name is not checked
// here; Draw logs an unknown one and draws nothing for an empty one.
bool SkeletonAnimation::SetAttachment(const std::string& slot, const std::string& attachment) {
    Slot* s = FindSlot(slot);
    if (!s) return false;
    s->attachmentName = attachment;
    return true;
}

// Changes the skeleton data, not this component's slots_, so the picture stays the same until
// Initialize(true) copies the names again. The observer is called after the data has changed.
bool SkeletonAnimation::SetSetupAttachment(const std::string& slot, const std::string& attachment) {
    if (!skeletonData) return false;
    SlotData* d = skeletonData->FindSlot(slot);
    if (!d) return false;
    d->attachmentName = attachment;
    if (TheSkinObserver()) TheSkinObserver()({gameObject(), slot, attachment});
    return true;
}

// Falls back to the object's own position when there is no data or no such bone.
Vector3 SkeletonAnimation::BoneWorldPosition(const std::string& bone) {
    if (!EnsureInitialised()) return transform()->position();
    int i = skeletonData->FindBone(bone);
    if (i < 0 || static_cast<std::size_t>(i) >= world_.size()) return transform()->position();
    const Affine& w = world_[static_cast<std::size_t>(i)];
    return transform()->TransformPoint({w.tx, w.ty, 0.f});
}

void SkeletonAnimation::Step(float dt) {
    if (!EnsureInitialised()) return;
    // Negative time scales count as 0, so animations stop rather than run backwards.
    float scaled = dt * std::max(0.f, timeScale);
    if (!(scaled > 0.f) || !std::isfinite(scaled)) return;
    for (TrackEntry& t : tracks_) {
        if (t.animation.empty()) continue;
        t.time += scaled * std::max(0.f, t.timeScale);
        const SkeletonAnimationData* a = skeletonData->FindAnimation(t.animation);
        // A finished track is held at its length and so keeps its last pose. A looping one keeps
        // counting up, and Pose wraps its time.
        if (a && !t.loop && t.time >= a->length) {
            t.time = a->length;
            t.complete = true;
        }
    }
    Pose();
}

// Multiplies the parent's matrix by the bone's rotation and scale. The bone's offset goes through
// the parent's matrix only, so its own scale does not move it. Rotation 90 with scaleX 2 and
// scaleY 1 gives a local matrix of 0, -1 over 2, 0.
SkeletonAnimation::Affine SkeletonAnimation::Compose(const Affine& p, const BonePose& l) {
    float r = l.rotation * Mathf::Deg2Rad;
    float la = std::cos(r) * l.scaleX, lb = -std::sin(r) * l.scaleY;
    float lc = std::sin(r) * l.scaleX, ld = std::cos(r) * l.scaleY;
    Affine w;
    w.a = p.a * la + p.b * lc;
    w.b = p.a * lb + p.b * ld;
    w.c = p.c * la + p.d * lc;
    w.d = p.c * lb + p.d * ld;
    w.tx = p.a * l.x + p.b * l.y + p.tx;
    w.ty = p.c * l.x + p.d * l.y + p.ty;
    return w;
}

void SkeletonAnimation::Pose() {
    if (!initialisedFrom_) return;
    const std::vector<BoneData>& bones = initialisedFrom_->bones();
    pose_.resize(bones.size());
    // Starting from the setup pose each time returns bones to rest when no track moves them any
    // longer.
    for (std::size_t i = 0; i < bones.size(); ++i) pose_[i] = bones[i].setup;
    for (const TrackEntry& t : tracks_) {
        const SkeletonAnimationData* a = t.animation.empty() ? nullptr : initialisedFrom_->FindAnimation(t.animation);
        if (!a) continue;
        // A looping animation of length 2 at time 5 is sampled at 1. A zero length skips the wrap
        // and samples at 0.
        float time = t.loop && a->length > 0.f ? Mathf::Repeat(t.time, a->length) : std::min(t.time, a->length);
        for (const BoneTimeline& line : a->timelines) {
            if (line.bone < 0 || static_cast<std::size_t>(line.bone) >= bones.size()) continue;
            const BonePose& setup = bones[static_cast<std::size_t>(line.bone)].setup;
            BoneKey k = line.Sample(time);
            // Keys are relative to the setup pose, not to lower tracks, so the highest track
            // moving a bone replaces the rest. With setup rotation 10 and keys of 20 on track 0
            // and 5 on track 1, the result is 15, not 35.
            pose_[static_cast<std::size_t>(line.bone)] = {setup.x + k.x, setup.y + k.y, setup.rotation + k.rotation,
                                                          setup.scaleX * k.scale, setup.scaleY * k.scale};
        }
    }
    world_.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        int parent = bones[i].parent;
        // A single pass works because a parent must come before its children. A bone whose parent
        // index is not below its own is treated as a root.
        Affine base =
            parent >= 0 && static_cast<std::size_t>(parent) < i ? world_[static_cast<std::size_t>(parent)] : Affine{};
        world_[i] = Compose(base, pose_[i]);
    }
}

void SkeletonAnimation::Draw(DrawContext& context) {
    if (!EnsureInitialised()) return;
    ScreenPlacement place(context);
    const int layer = SortingLayer::GetLayerValueFromID(sortingLayerID);
    const Vector3 lossy = transform()->lossyScale();
    const float objectRotation = transform()->eulerAngles().z;
    const std::string path = gameObject()->Path();
    const std::vector<SlotData>& data = initialisedFrom_->slots();
    for (const Slot& s : slots_) {
        if (s.attachmentName.empty() || s.index < 0 || static_cast<std::size_t>(s.index) >= data.size()) continue;
        const AttachmentData* att = initialisedFrom_->FindAttachment(s.name, s.attachmentName);
        if (!att) {
            // Logged once for each pair of slot and attachment, as this would otherwise repeat on
            // every draw.
            if (warned_.insert(s.name + "/" + s.attachmentName).second)
                Debug::Log("SkeletonAnimation on " + path + ": slot " + s.name + " has no attachment " +
                           s.attachmentName);
            continue;
        }
        // A negative bone index becomes a huge unsigned value, so the one test below rejects it
        // too.
        std::size_t bone = static_cast<std::size_t>(data[static_cast<std::size_t>(s.index)].bone);
        if (bone >= world_.size()) continue;
        const Affine& w = world_[bone];
        Vector2 local = w.Apply(att->offset);
        Vector3 centre = transform()->TransformPoint({local.x, local.y, 0.f});
        // The lengths of the matrix columns are the bone's scale free of rotation: columns (0, 2)
        // and (-1, 0) give 2 and 1.
        Vector2 boneScale{std::sqrt(w.a * w.a + w.c * w.c), std::sqrt(w.b * w.b + w.d * w.d)};
        DrawItem& item = context.Emit(DrawKind::Sprite);
        item.sprite = att->sprite;
        item.rect = place.Box(centre, {att->size.x * boneScale.x * lossy.x, att->size.y * boneScale.y * lossy.y});
        // The first matrix column is the bone's x axis, so its angle is the bone's total rotation
        // within the object: (0, 2) gives 90 degrees.
        item.rotation = std::atan2(w.c, w.a) * Mathf::Rad2Deg + att->rotation + objectRotation;
        // Box drops the sign of the size, so the object's mirroring has to be passed on as flips.
        item.flipX = lossy.x < 0.f;
        item.flipY = lossy.y < 0.f;
        item.layer = layer;
        item.order = sortingOrder;
    }
}

// Without overwrite, an earlier call that already initialised this data, such as SetAnimation,
// keeps its tracks.
void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::OnEnable() {
    if (!registered_) gameObject()->world().Get<AnimModule>().Add(this);
}

}  // namespace kp
