/*
 * Builds the runner's moves as bone keys for three separate skeletons: body, head and wing. One
 * table describes each move as poses of the whole unicorn plus swings of single bones. AddMoves
 * turns every pose into a key for the part's root bone, allowing for where that part sits, and
 * then a callback adds the swings that belong to that part. As all three read the same table,
 * their moves share names, lengths and pose times and the parts hold together.
 */
#include "unicorn/RunnerMoves.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "unicorn/UnicornRig.h"

namespace kp {
namespace {

// The whole unicorn at one time of a move: lifted by `lift`, turned by `turn` degrees
// (counter-clockwise) about `pivot`, in the body's units.
struct Pose {
    float time;
    float lift;
    float turn;
    Vector2 pivot;
};

// A part sitting at `at` follows the pose: the key of its root bone.
BoneKey Follow(const Pose& p, Vector2 at) {
    // The part's place is turned about the pivot, and the key stores how far it moved. In the fall
    // at 0.7 s the turn is -75 degrees about (0.85, 0), so a part at (0, 0) lands at about (0.63,
    // 0.82) and gets that as its offset. Parts at other places get other offsets but the same
    // turn, which keeps them joined like one solid body.
    const float r = p.turn * 3.14159265f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    const Vector2 d{at.x - p.pivot.x, at.y - p.pivot.y};
    const Vector2 moved{p.pivot.x + c * d.x - s * d.y, p.pivot.y + s * d.x + c * d.y};
    return {p.time, moved.x - at.x, moved.y - at.y + p.lift, p.turn};
}

// A swing of one bone: its turn at each time.
struct Swing {
    const char* bone;
    std::vector<std::pair<float, float>> turns;
};

// One move for all three skeletons: `poses` goes to every root, `legs` to the body, `flap` to the
// wing and `mane` to the head.
struct Move {
    const char* name;
    float length;
    std::vector<Pose> poses;
    std::vector<Swing> legs;                    // body bones
    std::vector<std::pair<float, float>> flap;  // the wing bone's turn
    std::vector<std::pair<float, float>> mane;  // the mane bone's turn
};

// The hoof pivots lie at height 0, so a turn about them keeps those hooves on the ground while the
// rest swings round; any lift is added on top.
constexpr Vector2 kCentre{0.f, 1.5f}, kBackHooves{-0.75f, 0.f}, kFrontHooves{0.85f, 0.f};

const std::vector<Move>& Moves() {
    // Built once, at the first call, and shared by the three parts. Some moves must fit each other
    // when edited. The run and the upward flight end on the values they begin with, so they can
    // repeat without a jump. The downward jump starts from the last values of the upward one (turn
    // 12, front leg 65), and the downward flight from those of the upward flight (turn 8, front
    // leg 70). In the run, each front leg swings in step with the back leg of the other side. The
    // fall alone ends far from upright, at -80 degrees.
    static const std::vector<Move> moves = {
        {RunnerMoves::kRun,
         RunnerMoves::kRunLength,
         {{0.f, 0.f, 0.f, kCentre},
          {0.125f, 0.1f, 2.f, kCentre},
          {0.25f, 0.f, 0.f, kCentre},
          {0.375f, 0.1f, -2.f, kCentre},
          {0.5f, 0.f, 0.f, kCentre}},
         {{"leg_front", {{0.f, 28.f}, {0.25f, -28.f}, {0.5f, 28.f}}},
          {"leg_front_far", {{0.f, -28.f}, {0.25f, 28.f}, {0.5f, -28.f}}},
          {"leg_back", {{0.f, -28.f}, {0.25f, 28.f}, {0.5f, -28.f}}},
          {"leg_back_far", {{0.f, 28.f}, {0.25f, -28.f}, {0.5f, 28.f}}},
          {"tail", {{0.f, 6.f}, {0.25f, -6.f}, {0.5f, 6.f}}}},
         {{0.f, 0.f}, {0.25f, 14.f}, {0.5f, 0.f}},
         {{0.f, 0.f}, {0.25f, -5.f}, {0.5f, 0.f}}},
        {RunnerMoves::kJumpUp,
         RunnerMoves::kJumpLength,
         {{0.f, 0.f, 0.f, kCentre}, {0.3f, 0.f, 12.f, kCentre}},
         {{"leg_front", {{0.f, 0.f}, {0.3f, 65.f}}},
          {"leg_front_far", {{0.f, 0.f}, {0.3f, 55.f}}},
          {"leg_back", {{0.f, 0.f}, {0.3f, -55.f}}},
          {"leg_back_far", {{0.f, 0.f}, {0.3f, -45.f}}},
          {"tail", {{0.f, 0.f}, {0.3f, -14.f}}}},
         {{0.f, 0.f}, {0.3f, 28.f}},
         {{0.f, 0.f}, {0.3f, -8.f}}},
        {RunnerMoves::kJumpDown,
         RunnerMoves::kJumpLength,
         {{0.f, 0.f, 12.f, kCentre}, {0.3f, 0.f, -6.f, kCentre}},
         {{"leg_front", {{0.f, 65.f}, {0.3f, 22.f}}},
          {"leg_front_far", {{0.f, 55.f}, {0.3f, 18.f}}},
          {"leg_back", {{0.f, -55.f}, {0.3f, -18.f}}},
          {"leg_back_far", {{0.f, -45.f}, {0.3f, -12.f}}},
          {"tail", {{0.f, -14.f}, {0.3f, 10.f}}}},
         {{0.f, 28.f}, {0.3f, -10.f}},
         {{0.f, -8.f}, {0.3f, 4.f}}},
        {RunnerMoves::kFlyUp,
         RunnerMoves::kFlyLength,
         {{0.f, 0.f, 8.f, kCentre}, {0.3f, 0.08f, 10.f, kCentre}, {0.6f, 0.f, 8.f, kCentre}},
         {{"leg_front", {{0.f, 70.f}, {0.3f, 60.f}, {0.6f, 70.f}}},
          {"leg_front_far", {{0.f, 60.f}, {0.3f, 50.f}, {0.6f, 60.f}}},
          {"leg_back", {{0.f, -60.f}, {0.3f, -50.f}, {0.6f, -60.f}}},
          {"leg_back_far", {{0.f, -50.f}, {0.3f, -40.f}, {0.6f, -50.f}}},
          {"tail", {{0.f, -16.f}, {0.3f, -8.f}, {0.6f, -16.f}}}},
         {{0.f, 35.f}, {0.15f, -20.f}, {0.3f, 35.f}, {0.45f, -20.f}, {0.6f, 35.f}},
         {{0.f, -10.f}, {0.3f, -4.f}, {0.6f, -10.f}}},
        {RunnerMoves::kFlyDown,
         RunnerMoves::kJumpLength,
         {{0.f, 0.f, 8.f, kCentre}, {0.3f, 0.f, -4.f, kCentre}},
         {{"leg_front", {{0.f, 70.f}, {0.3f, 20.f}}},
          {"leg_front_far", {{0.f, 60.f}, {0.3f, 16.f}}},
          {"leg_back", {{0.f, -60.f}, {0.3f, -16.f}}},
          {"leg_back_far", {{0.f, -50.f}, {0.3f, -10.f}}},
          {"tail", {{0.f, -16.f}, {0.3f, 8.f}}}},
         {{0.f, 35.f}, {0.15f, -10.f}, {0.3f, 20.f}},
         {{0.f, -10.f}, {0.3f, 2.f}}},
        {RunnerMoves::kFall,
         RunnerMoves::kFallLength,
         {{0.f, 0.f, 0.f, kFrontHooves},
          {0.35f, 0.3f, -20.f, kFrontHooves},
          {0.7f, 0.f, -75.f, kFrontHooves},
          {1.f, 0.f, -80.f, kFrontHooves}},
         {{"leg_front", {{0.f, 0.f}, {0.7f, 40.f}, {1.f, 30.f}}},
          {"leg_front_far", {{0.f, 0.f}, {0.7f, 30.f}, {1.f, 20.f}}},
          {"leg_back", {{0.f, 0.f}, {0.7f, -40.f}, {1.f, -30.f}}},
          {"leg_back_far", {{0.f, 0.f}, {0.7f, -30.f}, {1.f, -20.f}}},
          {"tail", {{0.f, 0.f}, {0.7f, 20.f}, {1.f, 15.f}}}},
         {{0.f, 0.f}, {0.7f, -15.f}, {1.f, -10.f}},
         {{0.f, 0.f}, {0.7f, 12.f}, {1.f, 8.f}}},
        {RunnerMoves::kRear,
         RunnerMoves::kRearLength,
         {{0.f, 0.f, 0.f, kBackHooves},
          {0.35f, 0.f, 26.f, kBackHooves},
          {0.85f, 0.f, 26.f, kBackHooves},
          {1.2f, 0.f, 0.f, kBackHooves}},
         {{"leg_front", {{0.f, 0.f}, {0.35f, 70.f}, {0.5f, 30.f}, {0.65f, 70.f}, {0.85f, 40.f}, {1.2f, 0.f}}},
          {"leg_front_far", {{0.f, 0.f}, {0.35f, 40.f}, {0.5f, 70.f}, {0.65f, 40.f}, {0.85f, 60.f}, {1.2f, 0.f}}},
          {"leg_back", {{0.f, 0.f}, {0.35f, -26.f}, {0.85f, -26.f}, {1.2f, 0.f}}},
          {"leg_back_far", {{0.f, 0.f}, {0.35f, -26.f}, {0.85f, -26.f}, {1.2f, 0.f}}},
          {"tail", {{0.f, 0.f}, {0.35f, -20.f}, {0.85f, -10.f}, {1.2f, 0.f}}}},
         {{0.f, 0.f}, {0.35f, 25.f}, {0.6f, -10.f}, {0.85f, 25.f}, {1.2f, 0.f}},
         {{0.f, 0.f}, {0.35f, -12.f}, {0.85f, -6.f}, {1.2f, 0.f}}},
    };
    return moves;
}

// Gives a negative number for a missing bone after logging it; callers then skip that bone's keys,
// and the rest of the move is still built. The search is repeated for each move.
int Bone(const SkeletonData& d, const char* name) {
    const int bone = d.FindBone(name);
    if (bone < 0) Debug::Log("RunnerMoves: skeleton " + d.name() + " has no bone " + name);
    return bone;
}

// Swings only turn a bone: both offsets stay 0, so the bone keeps its place on its parent.
void Turns(SkeletonAnimationData& a, int bone, const std::vector<std::pair<float, float>>& turns) {
    if (bone < 0) return;
    for (const auto& [time, turn] : turns) a.Key(bone, {time, 0.f, 0.f, turn});
}

// Every move on `d`: the root follows the whole unicorn from `at`, then `more` adds the
// part's own swings.
template <class More>
void AddMoves(SkeletonData& d, Vector2 at, More more) {
    const int root = Bone(d, "root");
    for (const Move& m : Moves()) {
        // The animation is added even when the skeleton has no root bone, so its name exists on
        // every part and the part's own swings still play.
        SkeletonAnimationData& a = d.AddAnimation(m.name, m.length);
        if (root >= 0)
            for (const Pose& p : m.poses) a.Key(root, Follow(p, at));
        more(a, m);
    }
}

}  // namespace

// The body is the frame the poses are written in, so its root sits at (0, 0). It takes the legs
// and the tail, which is listed among the `legs` swings.
void RunnerMoves::AddToBody(SkeletonData& body) {
    AddMoves(body, {0.f, 0.f}, [&body](SkeletonAnimationData& a, const Move& m) {
        for (const Swing& s : m.legs) Turns(a, Bone(body, s.bone), s.turns);
    });
}

// The head's place on the body decides its offsets: the further it is from a pivot, the longer the
// way its root travels for the same turn. UnicornRig's values must therefore match where the head
// is really drawn.
void RunnerMoves::AddToHead(SkeletonData& head) {
    AddMoves(head, {UnicornRig::kHeadX, UnicornRig::kHeadY},
             [&head](SkeletonAnimationData& a, const Move& m) { Turns(a, Bone(head, "mane"), m.mane); });
}

// The flap is a turn of the "wing" bone on top of the root's key, so the wing beats while it is
// carried along with the body.
void RunnerMoves::AddToWing(SkeletonData& wing) {
    AddMoves(wing, {UnicornRig::kWingX, UnicornRig::kWingY},
             [&wing](SkeletonAnimationData& a, const Move& m) { Turns(a, Bone(wing, "wing"), m.flap); });
}

}  // namespace kp
