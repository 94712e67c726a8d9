#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/render/Drawable.h"

namespace kp {

// A slot of one display: which attachment it shows now (the setup one after Initialize).
struct Slot {
    std::string name;
    int index = 0;  // in the data's slots
    std::string attachmentName;
};

// One playing animation of a track.
struct TrackEntry {
    std::string animation;  // empty: the track is free
    bool loop = false;
    float time = 0.f;
    float timeScale = 1.f;
    bool complete = false;  // a non-looping animation reached its end
};

// Draws a skeleton from shared SkeletonData and plays its animations on tracks (higher tracks
// override the bones keyed by lower ones). The display copies the data's setup pose and slot
// attachments when it is initialised; Initialize(true) copies them again, so a changed setup
// attachment in the shared data shows. Animations on the tracks restart from their start.
class SkeletonAnimation : public Behaviour, public Drawable {
    KP_CLASS(SkeletonAnimation)
public:
    static constexpr int kMaxTracks = 8;

    SkeletonDataPtr skeletonData;
    std::string startingAnimation;  // set on track 0 at initialisation when the track is free
    bool startingLoop = true;
    float timeScale = 1.f;
    int sortingLayerID = 0;  // see SortingLayer
    int sortingOrder = 0;

    // Builds the display from skeletonData; without overwrite, does nothing once initialised
    // from the same data.
    void Initialize(bool overwrite);
    bool valid() const { return initialisedFrom_ != nullptr; }

    // Starts `animation` on `track` from its start; false (logged) for an unknown animation or
    // a track out of range.
    bool SetAnimation(int track, const std::string& animation, bool loop);
    void ClearTrack(int track);
    void ClearTracks();
    const TrackEntry* GetCurrent(int track) const;
    // Track 0's animation, empty when none.
    std::string AnimationName() const;

    // This display's slot, null when missing (the caller reports it).
    Slot* FindSlot(const std::string& name);
    // Changes what this display's slot shows, leaving the shared data alone.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    // Changes the SHARED data's setup attachment of `slot`; every display made from the data
    // shows it once re-initialised. False when the slot is missing (nothing changes).
    bool SetSetupAttachment(const std::string& slot, const std::string& attachment);

    // Hears every setup attachment set through a display (the scenario runner's trace).
    struct SkinEvent {
        GameObject* object;
        std::string slot;
        std::string attachment;
    };
    using SkinObserver = std::function<void(const SkinEvent&)>;
    // One observer for every display; empty to remove it.
    static void SetSkinObserver(SkinObserver observer);

    // World position of a bone after the last pose; the object's position for a missing bone.
    Vector3 BoneWorldPosition(const std::string& bone);
    const std::vector<Slot>& slots() const { return slots_; }

    // Advances the tracks by `dt` game seconds and poses the bones. Called by AnimModule.
    void Step(float dt);
    void Draw(DrawContext& context) override;

    void Awake() override;
    void OnEnable() override;

private:
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1;  // columns (a, c) and (b, d): x' = a x + b y + tx
        float tx = 0, ty = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    };
    bool EnsureInitialised();
    void Pose();
    static Affine Compose(const Affine& parent, const BonePose& local);

    SkeletonDataPtr initialisedFrom_;  // held, so replaced data cannot come back at the same address
    std::vector<Slot> slots_;
    std::vector<BonePose> pose_;
    std::vector<Affine> world_;
    std::vector<TrackEntry> tracks_;
    std::set<std::string> warned_;
    friend class AnimModule;
    bool registered_ = false;
};

}  // namespace kp
