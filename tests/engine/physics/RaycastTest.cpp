/*
 * Checks the ray and point queries of Physics2D against a small fixed scene of three boxes in a
 * row and a trigger circle above the origin. Most cases query straight after building or changing
 * a shape, without running a frame, so they also show that queries see the current transforms,
 * fields, layers and active states. The rest fix the rules for layer masks, degenerate rays,
 * result order and unusable input.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace kp::test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Three static boxes along +x on their own layers, and a trigger circle above them.
    void SetUp() override {
        // The boxes have half-width 0.5, so a ray from the origin along +x meets their faces at x
        // = 2.5, 5.5 and 8.5. The circle spans y = 4 to 6 and is off that ray.
        near = Box("near", {3, 0}, {1, 1});
        far = Box("far", {6, 0}, {1, 1});
        mouth = Box("mouth", {9, 0}, {1, 1});
        // Layers 8 and 9 correspond to mask bits 256 and 512, while `near` and `area` keep their
        // initial layer.
        far->layer = 8;
        mouth->layer = 9;
        area = Circle("area", {0, 5}, 1.f, {}, true);
    }
    GameObject *near = nullptr, *far = nullptr, *mouth = nullptr, *area = nullptr;
};

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
    // The length limit and the reported distance are in world units, not multiples of the
    // direction: with direction {2, 0} the hit is still at 2.5, not 1.25.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 100.f);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_EQ(hit.transform, near->transform());
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));      // nothing behind
}

TEST_F(RaycastTest, LayerMaskChoosesWhatIsHit) {
    struct Case {
        int mask;
        const char* expected;  // nullptr: no hit
    };
    // A shape outside the mask does not block the ray: with 1 << 8 it passes through `near` and
    // reports `far`. With both bits set, the closer of the two allowed boxes wins.
    const Case cases[] = {
        {Physics2D::DefaultRaycastLayers, "near"},
        {1 << 8, "far"},
        {(1 << 8) | (1 << 9), "far"},
        {1 << 9, "mouth"},
        {1 << 3, nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100.f, c.mask);
        SCOPED_TRACE(c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
    }
    near->layer = 2;  // the ignore-raycast layer is left out of the default mask
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), far);
}

// Such a cast has no length to sweep, so it asks which shape contains the origin. For example,
// (3.2, 0.3) lies inside `near`, which covers 2.5 to 3.5 by -0.5 to 0.5.
TEST_F(RaycastTest, ZeroDirectionOrZeroDistanceIsAPointQuery) {
    struct Case {
        Vector2 origin, direction;
        float distance;
        int mask;
        const char* expected;
    };
    const Case cases[] = {
        {{9, 0}, {0, 0}, 100.f, 256 | 512, "mouth"},  // a zero direction at the mouth
        {{9, 0}, {0, 0}, 100.f, 256, nullptr},        // same place, wrong layer
        {{3.2f, 0.3f}, {1, 0}, 0.f, -1, "near"},      // zero distance
        {{0, 0}, {0, 0}, 100.f, -1, nullptr},         // empty point
        {{0, 5.5f}, {0, 0}, 1.f, -1, "area"},         // triggers are found too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "none");
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        // Exact comparison is intended: the origin comes back unchanged and the distance is
        // exactly zero, with no rounding from a sweep.
        EXPECT_EQ(hit.point, c.origin);
        EXPECT_EQ(hit.distance, 0.f);
    }
}

TEST_F(RaycastTest, RayStartingInsideAShapeHitsItFirst) {
    // The origin is the centre of `near`, so that hit has distance 0; the face of `far` follows at
    // 5.5 - 3 = 2.5. Mask -1 admits all layers, including 8 and 9.
    std::vector<RaycastHit2D> all = Physics2D::RaycastAll({3, 0}, {1, 0}, 100.f, -1);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject(), near);
    EXPECT_EQ(all[0].distance, 0.f);
    EXPECT_EQ(all[1].collider->gameObject(), far);
    EXPECT_NEAR(all[1].distance, 2.5f, 1e-4f);
    EXPECT_EQ(all[2].collider->gameObject(), mouth);
}

TEST_F(RaycastTest, TriggersCanBeLeftOutOfQueries) {
    // This setting belongs to Physics2D, not to a shape, so it affects later queries until it is
    // turned back on below. A failed EXPECT does not end the test, so that line is still reached.
    Physics2D::queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10.f));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    Physics2D::queriesHitTriggers = true;
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 10.f).collider->gameObject(), area);
}

TEST_F(RaycastTest, OverlapPointReportsInCreationOrder) {
    // Same centre as `near` but made later, so it comes second even though it is the smaller
    // shape.
    GameObject* top = Box("top", {3, 0}, {0.5f, 0.5f});
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0})->gameObject(), near);
    std::vector<Collider2D*> all = Physics2D::OverlapPointAll({3, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->gameObject(), top);
    EXPECT_TRUE(near->GetComponent<BoxCollider2D>()->OverlapPoint({3.4f, 0.4f}));
    EXPECT_FALSE(near->GetComponent<BoxCollider2D>()->OverlapPoint({3.6f, 0.f}));
}

TEST_F(RaycastTest, ShapesFollowMovedAndScaledTransforms) {
    near->transform()->SetPosition(Vector3{3, 10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({3, 10}, -1)->gameObject(), near);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, -1), nullptr);
    // Scale 4 stretches the box to x = 1..5, so 4.8 is inside. The quarter turn then makes it span
    // y = 8..12 and x = 2.5..3.5, which takes in 11.8 and leaves 4.8 outside.
    near->transform()->SetLocalScale(Vector3{4, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({4.8f, 10}, -1)->gameObject(), near);
    near->transform()->SetEulerAngles(Vector3{0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint({3, 11.8f}, -1)->gameObject(), near);
    EXPECT_EQ(Physics2D::OverlapPoint({4.8f, 10}, -1), nullptr);
}

// The offset of 1 is carried through scale and rotation around x = 20: scale -1 or a half turn
// about y gives 19, and scale 2 gives 22.
TEST_F(RaycastTest, OffsetsFollowFlipsByScaleAndByTurning) {
    struct Case {
        Vector3 scale, euler;
        float expectedX;  // where the offset box sits
    };
    const Case cases[] = {
        {{1, 1, 1}, {0, 0, 0}, 21.f},
        {{-1, 1, 1}, {0, 0, 0}, 19.f},
        {{1, 1, 1}, {0, 180, 0}, 19.f},
        {{2, 1, 1}, {0, 0, 0}, 22.f},
    };
    GameObject* g = Box("flipped", {20, 0}, {0.5f, 0.5f});
    g->GetComponent<BoxCollider2D>()->offset = {1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedX);
        g->transform()->SetLocalScale(c.scale);
        g->transform()->SetEulerAngles(c.euler);
        Collider2D* hit = Physics2D::OverlapPoint({c.expectedX, 0});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject(), g);
        // 40 - x mirrors the point about the object's centre at 20, so a box left on the wrong
        // side would be found here.
        EXPECT_EQ(Physics2D::OverlapPoint({40.f - c.expectedX, 0}), nullptr);
    }
}

// Unusable input must yield an empty result and a log line. The tiny cast matters because 1e-30
// times 1e-30 is below the smallest float and becomes zero, so a test for exactly zero inputs
// would not catch it.
TEST_F(RaycastTest, BadInputsFindNothingAndSayWhy) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, nan));
    EXPECT_EQ(Physics2D::OverlapPoint({0, Physics2D::kInfinity}), nullptr);
    EXPECT_TRUE(log.Contains("not a number"));
    EXPECT_TRUE(log.Contains("not finite"));
    // A tiny but non-zero cast must not reach Box2D's zero-length abort either.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1e-30f, 0}, 1e-30f));
    far->layer = 40;
    // Mask 1 admits only layer 0, so finding `far` shows that a shape with an invalid layer is
    // treated as being on layer 0.
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}, 1)->gameObject(), far);
    EXPECT_TRUE(log.Contains("outside 0..31"));
}

TEST_F(RaycastTest, InactiveAndDisabledShapesAreNotFound) {
    near->SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100.f, -1).collider->gameObject(), far);
    far->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100.f, -1).collider->gameObject(), mouth);
    near->SetActive(true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100.f, -1).collider->gameObject(), near);
}

// Content changes shapes through the bound operations after they were built; queries see it.
TEST_F(RaycastTest, ShapeChangesByNameAtRunTimeReachQueries) {
    struct Case {
        GameObject* object;
        const char* op;
        std::vector<Arg> args;
        Vector2 nowInside, nowOutside;
    };
    // The cases build on each other, so their order matters. `near` first moves to (3, 2), then
    // becomes 4 by 0.5 there, covering y = 1.75..2.25; (3, 2.4) was inside before the resize and
    // is outside after it. Likewise `area` grows to radius 2, then shifts to x = -5..-1.
    const Case cases[] = {
        {near, "SetOffset", {0.f, 2.f}, {3, 2}, {3, 0}},
        {near, "SetSize", {4.f, 0.5f}, {4.8f, 2}, {3, 2.4f}},
        {area, "SetRadius", {2.f}, {0, 6.9f}, {0, 7.1f}},
        {area, "SetOffset", {-3.f, 0.f}, {-4.5f, 5}, {1.5f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        Collider2D* shape = c.object->GetComponent<Collider2D>();
        // Without this, the query could build the shape with the new values already in place, and
        // updating an existing shape would go untested.
        physics().Sync();  // built before the change
        const Operation* op = shape->Class().Find(c.op);
        ASSERT_NE(op, nullptr);
        EXPECT_TRUE(op->invoke(*shape, c.args));
        EXPECT_EQ(Physics2D::OverlapPoint(c.nowInside, -1), shape);
        EXPECT_EQ(Physics2D::OverlapPoint(c.nowOutside, -1), nullptr);
    }
}

}  // namespace
}  // namespace kp::test
