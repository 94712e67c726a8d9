/*
 * Places sprites in the test world and checks the draw items they produce: pixel rectangle,
 * rotation, flips, wrapped pieces, layer and order. Fields are set directly or by named operations
 * and take effect at the next Draw. The expected rectangles are unturned boxes around the
 * projected centre, with rotation and mirroring kept in separate fields. Later tests cover the
 * cases that draw nothing and the fallback for unknown sorting layers.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/render/RenderTestWorld.h"

namespace kp {
namespace {

using test::RenderTest;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(RenderTest, SpriteLandsOnScreenForCameraSizeAndPosition) {
    struct Case {
        float size;
        Vector3 cameraAt;
        Rect want;
    };
    // "ball" is 100 x 50 px = 1 x 0.5 units; the object sits at (1, -1) with scale (2, 1).
    const Case cases[] = {
        {3.6f, {0, 0, -10}, {640, 235, 200, 50}},     // 100 px per unit, centre (740, 260)
        {7.2f, {2, 1, -10}, {540, 247.5f, 100, 25}},  // 50 px per unit, centre (590, 260)
    };
    SpriteRenderer* sr = Make<SpriteRenderer>("ball", {1, -1, 0});
    sr->sprite = "ball";
    sr->color = {1, 0, 0, 0.5f};
    sr->transform()->SetLocalScale({2, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        camera->orthographicSize = c.size;
        camera->transform()->SetPosition(c.cameraAt);
        ASSERT_EQ(Draw().size(), 1u);
        const DrawItem& item = Draw()[0];
        EXPECT_EQ(item.kind, DrawKind::Sprite);
        EXPECT_EQ(item.sprite, "ball");
        EXPECT_EQ(item.source, "ball");
        EXPECT_EQ(item.color, (Color{1, 0, 0, 0.5f}));
        ExpectRect(item.rect, c.want);
    }
}

TEST_F(RenderTest, SpriteFollowsParentRotationNegativeScaleAndSizeOverride) {
    Transform* parent = world->CreateObject("holder")->transform();
    parent->SetPosition({-2, 1, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    // The position is given in world space, so the centre shows at (440, 560) whatever the parent
    // does. The parent's quarter turn is still inherited.
    SpriteRenderer* sr = Make<SpriteRenderer>("child", {-2, 2, 0}, parent);
    sr->sprite = "star";
    sr->transform()->SetLocalScale({-1, 1, 1});
    sr->flipY = true;

    const DrawItem item = Draw().at(0);
    EXPECT_EQ(item.source, "holder/child");
    EXPECT_NEAR(item.rotation, 90.f, 1e-3f);
    EXPECT_TRUE(item.flipX);  // the negative scale mirrors
    EXPECT_TRUE(item.flipY);
    ExpectRect(item.rect, {440 - 32, 560 - 32, 64, 64});

    // A size in world units replaces the picture's own 64 px: 2 x 1 units become 200 x 100 px
    // around the same centre.
    sr->size = {2, 1};
    ExpectRect(Draw().at(0).rect, {440 - 100, 560 - 50, 200, 100});
    // Rotated a quarter turn, the world box swaps its sides.
    const Bounds b = sr->bounds();
    EXPECT_NEAR(b.center.x, -2, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.size().x, 1, 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
}

TEST_F(RenderTest, MirroringScalesAndTurnsBecomeFlipsWithTheSmallerTurn) {
    struct Case {
        const char* name;
        Vector3 euler, scale;
        float rotation;
        bool flipX, flipY;
    };
    // Mirroring both axes equals a half turn, so it is reported as 180 degrees without flips. A
    // half turn about y or x shows the picture from behind, which on screen is a plain flip.
    const Case cases[] = {
        {"plain turn", {0, 0, 30}, {1, 1, 1}, 30, false, false},
        {"negative x scale", {0, 0, 0}, {-1, 1, 1}, 0, true, false},
        {"negative y scale", {0, 0, 0}, {1, -1, 1}, 0, false, true},
        {"both negative", {0, 0, 0}, {-1, -1, 1}, 180, false, false},
        {"half turn about y", {0, 180, 0}, {1, 1, 1}, 0, true, false},
        {"half turn about x", {180, 0, 0}, {1, 1, 1}, 0, false, true},
    };
    SpriteRenderer* sr = Make<SpriteRenderer>("s", {1, 1, 0});
    sr->sprite = "ball";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sr->transform()->SetLocalEulerAngles(c.euler);
        sr->transform()->SetLocalScale(c.scale);
        const DrawItem& item = Draw().at(0);
        // Brings the angle into the range from -0.5 up to 359.5. A result such as -0.0001 then
        // stays next to 0 instead of becoming 359.9999, and -180 compares equal to 180.
        EXPECT_NEAR(std::fmod(item.rotation + 360.f + 0.5f, 360.f) - 0.5f, c.rotation, 1e-3f);
        EXPECT_EQ(item.flipX, c.flipX);
        EXPECT_EQ(item.flipY, c.flipY);
        // The centre (740, 460) less half of 100 x 50. Turns and mirroring leave this rectangle
        // alone.
        ExpectRect(item.rect, {690, 435, 100, 50});
    }
}

// A texture offset draws the picture as two pieces that meet where the picture wraps, along
// its own x axis; whole turns of the offset and no offset draw it whole.
TEST_F(RenderTest, TextureOffsetWrapsThePictureInTwoPieces) {
    struct Case {
        float offset;
        float turn;                                // degrees
        std::vector<std::array<float, 4>> pieces;  // x, y, from, fill
    };
    // "ball" at the origin: 100 x 50 px centred at (640, 360).
    const Case cases[] = {
        {0.f, 0.f, {{590, 335, 0, 1}}},
        {2.f, 0.f, {{590, 335, 0, 1}}},
        {0.25f, 0.f, {{565, 335, 0.25f, 1}, {665, 335, 0, 0.25f}}},
        {-0.25f, 0.f, {{515, 335, 0.75f, 1}, {615, 335, 0, 0.75f}}},
        {1.25f, 90.f, {{590, 310, 0.25f, 1}, {590, 410, 0, 0.25f}}},
        {std::nanf(""), 0.f, {{590, 335, 0, 1}}},
    };
    SpriteRenderer* sr = Make<SpriteRenderer>("ball");
    sr->sprite = "ball";
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " turn " + std::to_string(c.turn));
        sr->textureOffsetX = c.offset;
        sr->transform()->SetLocalEulerAngles({0, 0, c.turn});
        const std::vector<DrawItem>& items = Draw();
        // An assertion, because the loop below indexes the expected pieces by the number of drawn
        // items.
        ASSERT_EQ(items.size(), c.pieces.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_NEAR(items[i].rect.x, c.pieces[i][0], 1e-3f);
            EXPECT_NEAR(items[i].rect.y, c.pieces[i][1], 1e-3f);
            EXPECT_NEAR(items[i].fillFrom, c.pieces[i][2], 1e-5f);
            EXPECT_NEAR(items[i].fillAmount, c.pieces[i][3], 1e-5f);
            EXPECT_NEAR(items[i].rotation, c.turn, 1e-3f);
        }
    }
}

TEST_F(RenderTest, SpriteWithoutPictureCameraOrCulledLayerDrawsNothing) {
    SpriteRenderer* sr = Make<SpriteRenderer>("thing");
    EXPECT_TRUE(Draw().empty());  // no sprite name

    sr->sprite = "no_such_picture";
    EXPECT_TRUE(Draw().empty());
    Draw();
    int reports = 0;
    // Adds 1 for each line that names the picture. Two draws have tried it by now, and the miss
    // may be reported once.
    for (const auto& line : log.lines()) reports += line.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(sr->bounds().size(), Vector3{});

    sr->sprite = "star";
    sr->gameObject()->layer = 5;
    // Clears bit 5, the object's layer, so this camera skips it. The -1 further down has all bits
    // set and lets it through again.
    camera->cullingMask = ~(1 << 5);
    EXPECT_TRUE(Draw().empty());
    camera->cullingMask = -1;
    EXPECT_EQ(Draw().size(), 1u);

    camera->gameObject()->SetActive(false);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(RenderTest, SortingLayerNamesAndUnknownIds) {
    SpriteRenderer* sr = Make<SpriteRenderer>("s");
    sr->sprite = "star";
    sr->SetSortingLayerName("Background");
    EXPECT_EQ(sr->sortingLayerName(), "Background");
    // Background sorts below Default, which has the value 0.
    EXPECT_EQ(Draw().at(0).layer, -1);

    // An unknown name resets the layer to Default; the earlier Background is not kept.
    sr->SetSortingLayerName("Nope");
    EXPECT_TRUE(log.Contains("unknown sorting layer Nope"));
    EXPECT_EQ(sr->sortingLayerName(), "Default");

    // The field takes any number without a check. The unknown id is noticed while drawing, where
    // it is logged and sorted as layer 0.
    sr->sortingLayerID = 99;
    EXPECT_EQ(Draw().at(0).layer, 0);
    EXPECT_TRUE(log.Contains("unknown sorting layer id 99 on s"));
}

TEST_F(RenderTest, SpriteOperationsByName) {
    SpriteRenderer* sr = Make<SpriteRenderer>("s");
    // The operations come from the instance's class info and act on the object passed to invoke,
    // so the results can be read from a normal draw.
    const ClassInfo& info = sr->Class();
    ASSERT_NE(info.Find("SetSprite"), nullptr);
    EXPECT_TRUE(info.Find("SetSprite")->invoke(*sr, {std::string("star")}));
    EXPECT_TRUE(info.Find("SetSortingOrder")->invoke(*sr, {7}));
    EXPECT_TRUE(info.Find("SetFlipX")->invoke(*sr, {true}));
    const DrawItem& item = Draw().at(0);
    EXPECT_EQ(item.sprite, "star");
    EXPECT_EQ(item.order, 7);
    EXPECT_TRUE(item.flipX);
}

}  // namespace
}  // namespace kp
