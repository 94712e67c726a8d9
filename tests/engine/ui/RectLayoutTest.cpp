#include <gtest/gtest.h>

#include "engine/ui/ScreenRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace kp {
namespace {

using test::UiTest;

// Camera canvases go through world units a hundred units from the camera: float rounding
// there is a few thousandths of a pixel.
void ExpectRect(const std::optional<Rect>& got, Rect want, const char* what) {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(got->x, want.x, 1e-2f) << what;
    EXPECT_NEAR(got->y, want.y, 1e-2f) << what;
    EXPECT_NEAR(got->width, want.width, 1e-2f) << what;
    EXPECT_NEAR(got->height, want.height, 1e-2f) << what;
}

class RectLayoutTest : public UiTest {};

// Anchors keep elements glued to edges while the screen changes size; sizes follow the
// height-matched reference scale (1.5 at 1080 lines, 1 at 720 lines however wide).
TEST_F(RectLayoutTest, AnchoredElementsAtTwoScreenSizes) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* corner = MakeElement("corner", canvas, {}, {});
    corner->GetComponent<RectTransform>()->Set({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    GameObject* bar = MakeElement("bar", canvas, {}, {});
    bar->GetComponent<RectTransform>()->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 80});
    GameObject* panel = MakeElement("panel", canvas, {-200, 100}, {300, 200});
    GameObject* inPanel = MakeElement("child", panel->GetComponent<RectTransform>(), {}, {});
    inPanel->GetComponent<RectTransform>()->Set({0, 0}, {0.5f, 1}, {0, 0}, {5, 5}, {0, -10});

    struct Case {
        int width, height;
        Rect corner, bar, panel, child;
    };
    const Case cases[] = {
        {1280, 720, {1170, 660, 100, 50}, {10, 0, 1260, 80}, {290, 360, 300, 200}, {295, 365, 150, 190}},
        {1920, 1080, {1755, 990, 150, 75}, {15, 0, 1890, 120}, {435, 540, 450, 300}, {442.5f, 547.5f, 225, 285}},
        {1600, 720, {1490, 660, 100, 50}, {10, 0, 1580, 80}, {450, 360, 300, 200}, {455, 365, 150, 190}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        SCOPED_TRACE(c.width);
        ExpectRect(ScreenRectOf(*corner), c.corner, "corner");
        ExpectRect(ScreenRectOf(*bar), c.bar, "bar");
        ExpectRect(ScreenRectOf(*panel), c.panel, "panel");
        ExpectRect(ScreenRectOf(*inPanel), c.child, "child");
    }
}

TEST_F(RectLayoutTest, ScaleAndRotationOfTheTransformCount) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeElement("panel", canvas, {0, 0}, {200, 100});
    panel->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = MakeElement("child", panel->GetComponent<RectTransform>(), {50, 0}, {20, 20});
    ExpectRect(ScreenRectOf(*child), {640 + 100 - 20, 360 - 20, 40, 40}, "scaled");

    panel->transform()->SetLocalScale({1, 1, 1});
    panel->transform()->SetLocalEulerAngles({0, 0, 90});
    // The child's centre turns a quarter round the panel's pivot.
    ExpectRect(ScreenRectOf(*child), {640 - 10, 360 + 50 - 10, 20, 20}, "rotated");
}

// Moving an element through its Transform (as drag code does) becomes its anchored position,
// so it keeps its place relative to its anchor when the screen changes.
TEST_F(RectLayoutTest, TransformMoveIsReadBackIntoAnchoredPosition) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* piece = MakeElement("piece", canvas, {}, {});
    RectTransform* rt = piece->GetComponent<RectTransform>();
    rt->Set({1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {40, 40});
    ExpectRect(ScreenRectOf(*piece), {1160, 80, 40, 40}, "placed");

    piece->transform()->SetPosition({1000, 300, 0});
    const Vector2 anchored = rt->anchoredPosition();
    EXPECT_NEAR(anchored.x, -280, 1e-3f);
    EXPECT_NEAR(anchored.y, 300, 1e-3f);

    Screen::SetSize(1440, 720);
    ExpectRect(ScreenRectOf(*piece), {1440 - 280 - 20, 280, 40, 40}, "after resize");

    // Moved under another element and put at its local origin: it sits on that element's pivot.
    Screen::SetSize(1280, 720);
    GameObject* slot = MakeElement("slot", canvas, {}, {});
    slot->GetComponent<RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {100, -100}, {60, 60});
    piece->transform()->SetParent(slot->transform());
    piece->transform()->SetLocalPosition({0, 0, 0});
    ExpectRect(ScreenRectOf(*piece), {100 - 20, 620 - 20, 40, 40}, "in the slot");
}

TEST_F(RectLayoutTest, CameraCanvasLandsOnTheSameScreenRectangleAndSwitchesLive) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({3, -1, -10});
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->worldCamera = cam;
    GameObject* box = MakeElement("box", canvas, {100, -50}, {80, 60});
    const Rect overlay{700, 280, 80, 60};
    ExpectRect(ScreenRectOf(*box), overlay, "overlay");

    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    ExpectRect(ScreenRectOf(*box), overlay, "camera");
    // In camera mode the element's world position is in world units in front of the camera.
    const Vector3 world = box->transform()->position();
    EXPECT_NEAR(world.x, 3 + 100 * (10.f / 720.f), 1e-3f);
    EXPECT_NEAR(world.y, -1 - 50 * (10.f / 720.f), 1e-3f);

    Screen::SetSize(1920, 1080);
    ExpectRect(ScreenRectOf(*box), {960 + 150 - 60, 540 - 75 - 45, 120, 90}, "camera at 1080");
}

// The software renderer copies a picture unscaled only within a hundredth of a pixel of its
// own size: a whole-screen picture on a game's camera canvas must land that exactly.
TEST_F(RectLayoutTest, ACameraCanvasKeepsAWholeScreenPictureAtItsOwnSize) {
    Camera* cam = MakeCamera();
    cam->orthographicSize = 3.6f;
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    GameObject* picture = MakeElement("picture", canvas, {0, 0}, {1280, 720});
    ExpectRect(ScreenRectOf(*picture), {0, 0, 1280, 720}, "whole screen");
}

TEST_F(RectLayoutTest, NothingForObjectsOutsideACanvas) {
    GameObject* loose = GameObject::Create("loose");
    EXPECT_FALSE(ScreenRectOf(*loose).has_value());
    loose->AddComponent<RectTransform>();
    EXPECT_FALSE(ScreenRectOf(*loose).has_value());
}

}  // namespace
}  // namespace kp
