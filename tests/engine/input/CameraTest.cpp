/*
 * Checks how an orthographic camera converts between screen, viewport and world points, which
 * camera counts as the main one, and two process or world settings reached through Screen. The
 * expected points follow from one rule: orthographicSize is half the visible height, and the
 * aspect ratio scales it to half the visible width. The fixture supplies a world and a log for
 * each test.
 */
#include "engine/input/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

// The screen size is process-wide: every test puts the default back.
class CameraTest : public test::WorldTest {
protected:
    ~CameraTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
        GameObject* g = world->CreateObject(name);
        // The tag is set before the component is added, so the camera never exists on an object
        // with the wrong tag.
        g->tag = tag;
        return g->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, ScreenToWorldAndBackAtSeveralScreensAndSizes) {
    struct Case {
        int width, height;
        float size;
    };
    // Landscape and portrait both appear, so a mix-up of width and height cannot pass unnoticed.
    const Case cases[] = {{1280, 720, 5.f}, {1280, 720, 8.5f}, {720, 1280, 5.f}, {720, 1280, 8.5f}};
    Camera* cam = MakeCamera("cam");
    cam->transform()->SetPosition({3, -2, -10});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " size " + std::to_string(c.size));
        Screen::SetSize(c.width, c.height);
        cam->orthographicSize = c.size;
        const float w = float(c.width), h = float(c.height);
        EXPECT_FLOAT_EQ(cam->aspect(), w / h);

        // The middle of the screen is the camera's own place. Screen z counts from the camera, so
        // 0 gives world z -10 and 10 gives world z 0.
        ExpectNear(cam->ScreenToWorldPoint({w / 2, h / 2, 0}), {3, -2, -10});
        // The top right corner lies one half width and one half height away. At 1280x720 and size
        // 5 that is 8.889 and 5, which gives x 11.889 and y 3.
        ExpectNear(cam->ScreenToWorldPoint({w, h, 10}), {3 + c.size * w / h, -2 + c.size, 0});
        ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {3 - c.size * w / h, -2 - c.size, -10});
        ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}), {3 + c.size * w / h, -2 + c.size, -10});

        // The last point has a negative z, behind the camera, and must come back unclamped.
        for (Vector3 screen : {Vector3{0, 0, 0}, Vector3{123, 456, 10}, Vector3{w, h, -3}}) {
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen);
            ExpectNear(cam->ViewportToScreenPoint(cam->ScreenToViewportPoint(screen)), screen);
        }
    }
}

TEST_F(CameraTest, ZeroSizeAndBadScreenStayFinite) {
    Camera* cam = MakeCamera("cam");
    // A size of zero leaves no visible height to divide by, yet the result must stay finite.
    cam->orthographicSize = 0;
    const Vector3 s = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    Screen::SetSize(0, 600);
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(CameraTest, MainIsTheTaggedActiveCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first");
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeCamera("tagged", Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), tagged);

    // Disabling the component or deactivating its object takes a camera out of the choice, and
    // undoing either brings it back, so the answer must not be kept from an earlier call.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);

    Object::Destroy(tagged->gameObject());
    // The destroyed object is given a frame to go before the choice is checked again.
    Frames(1);
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, SleepTimeoutIsTheWorlds) {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // The setting is kept in the world, and Screen only passes it through.
    EXPECT_EQ(world->sleepTimeout, -1);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

}  // namespace
}  // namespace kp
