/*
 * Checks the draw list that canvases, images and texts produce: the layer, rectangle, colour,
 * rotation and order of their items, and the states in which nothing is drawn. The tests build a
 * small scene with the fixture's makers, run a frame, mostly through DrawnOnce, and look the items
 * up in the render module by hierarchy path. A change to the scene is therefore checked only after
 * another frame has run. The render pointer comes from the current world, so the test that calls
 * FreshWorld fetches it again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/render/RenderModule.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace kp {
namespace {

using test::UiTest;

// These are EXPECT checks rather than ASSERT, so one call reports each of the four values that is
// off by more than a hundredth of a pixel.
void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-2f);
    EXPECT_NEAR(got.y, want.y, 1e-2f);
    EXPECT_NEAR(got.width, want.width, 1e-2f);
    EXPECT_NEAR(got.height, want.height, 1e-2f);
}

class GraphicDrawTest : public UiTest {
protected:
    GraphicDrawTest() { render = &world->Get<RenderModule>(); }
    // The lookup is static and would outlive the test that set it, so it is cleared after each
    // test of this fixture; otherwise a later test could see the picture sizes of an earlier one.
    ~GraphicDrawTest() override { Image::SetSpriteSizeLookup(nullptr); }
    // The single item drawn for `path` this frame.
    const DrawItem* DrawnOnce(const std::string& path) {
        // The frame runs first, so that changes made just before the call are in the list. Null
        // means nothing was drawn for the path; more than one item fails the test, yet the first
        // is still returned.
        Frames(1);
        std::vector<const DrawItem*> items = render->lastList().From(path);
        EXPECT_LE(items.size(), 1u) << path;
        return items.empty() ? nullptr : items.front();
    }
    RenderModule* render = nullptr;
};

TEST_F(GraphicDrawTest, ImagesAndTextsLandOnTheirCanvasLayerAndRectangle) {
    struct Case {
        const char* what;
        int width, height;
        bool cameraCanvas;
        bool camera;
        Rect rect;
        float fontSize;
    };
    // The element is 200 by 100, centred 200 right of and 50 above the screen's middle. At
    // 1280x720 the centre is (840, 410), so the rectangle starts at (740, 360). At 1080 lines
    // everything scales by 1.5: centre (1260, 615), size 300 by 150, start (1110, 540), and font
    // size 30 becomes 45.
    const Case cases[] = {
        {"overlay", 1280, 720, false, true, {740, 360, 200, 100}, 30},
        {"overlay at 1080 lines", 1920, 1080, false, true, {1110, 540, 300, 150}, 45},
        {"camera canvas", 1280, 720, true, true, {740, 360, 200, 100}, 30},
        {"camera canvas without a camera draws as an overlay", 1920, 1080, true, false, {1110, 540, 300, 150}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        render = &world->Get<RenderModule>();
        Screen::SetSize(c.width, c.height);
        if (c.camera) MakeCamera();
        Canvas* canvas = MakeCanvas("Canvas", 3);
        if (c.cameraCanvas) canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        Image* image = MakeGraphic("Pic", canvas, {200, 50}, {200, 100});
        image->sprite = "apple";
        image->color = {1, 0.5f, 0.5f, 0.8f};
        image->fillAmount = 0.4f;
        // The label has the image's size and sits on its centre, which is why one expected
        // rectangle serves both items below.
        Text* label = MakeGraphic<Text>("Label", image, {0, 0}, {200, 100});
        label->text = "Score 7";
        label->fontSize = 30;
        label->alignment = TextAnchor::Left;

        // With a camera, a camera canvas uses its sorting order 3 directly as the layer. The other
        // cases, including a camera canvas that finds no camera, have it added to the overlay
        // base.
        const int layer = c.cameraCanvas && c.camera ? 3 : DrawLayer::kOverlayBase + 3;
        const DrawItem* pic = DrawnOnce("Canvas/Pic");
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->kind, DrawKind::Sprite);
        EXPECT_EQ(pic->sprite, "apple");
        EXPECT_EQ(pic->layer, layer);
        EXPECT_EQ(pic->color, image->color);
        EXPECT_FLOAT_EQ(pic->fillAmount, 0.4f);
        ExpectRect(pic->rect, c.rect);

        // Read from the same frame as the picture, without another DrawnOnce, so the two orders
        // can be compared.
        const DrawItem* text = render->lastList().From("Canvas/Pic/Label").front();
        EXPECT_EQ(text->kind, DrawKind::Text);
        EXPECT_EQ(text->text, "Score 7");
        EXPECT_EQ(text->anchor, TextAnchor::Left);
        EXPECT_EQ(text->layer, layer);
        EXPECT_GT(text->order, pic->order);  // hierarchy order: the child draws over its parent
        EXPECT_NEAR(text->fontSize, c.fontSize, 1e-2f);
        ExpectRect(text->rect, c.rect);
    }
}

TEST_F(GraphicDrawTest, GroupsFadeAndHideAndTransformsTurnAndMirror) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* box = MakeGraphic("Box", canvas, {0, 0}, {100, 40});
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the canvas object, one level above the box, so this also checks that its
    // alpha is passed down to children.
    group->alpha = 0.5f;
    const DrawItem* item = DrawnOnce("Canvas/Box");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawKind::Box);  // no picture: a plain box in its colour
    EXPECT_FLOAT_EQ(item->color.a, 0.5f);

    group->alpha = 0.f;
    // At zero alpha the list holds no item for the box, rather than one that is fully transparent.
    EXPECT_EQ(DrawnOnce("Canvas/Box"), nullptr);
    group->alpha = 1.f;

    box->transform()->SetLocalEulerAngles({0, 0, 30});
    item = DrawnOnce("Canvas/Box");
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->rotation, 30.f, 1e-2f);
    // The box is 100 by 40 around the screen's middle (640, 360), so it starts at (590, 340)
    // whatever its rotation.
    ExpectRect(item->rect, {590, 340, 100, 40});  // the unturned rectangle around the same centre

    box->transform()->SetLocalEulerAngles({0, 0, 0});
    box->transform()->SetLocalScale({-1, 1, 1});
    item = DrawnOnce("Canvas/Box");
    ASSERT_NE(item, nullptr);
    // A negative x scale arrives as a flip with rotation zero, not as half a turn.
    EXPECT_TRUE(item->flipX);
    EXPECT_NEAR(item->rotation, 0.f, 1e-2f);

    canvas->SetEnabled(false);
    EXPECT_EQ(DrawnOnce("Canvas/Box"), nullptr);
}

TEST_F(GraphicDrawTest, PictureSizesDriveNativeSizeAndPreservedAspect) {
    Image::SetSpriteSizeLookup([](const std::string& name) -> std::optional<Vector2> {
        if (name == "wide") return Vector2{120, 60};
        return std::nullopt;
    });
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeGraphic("Pic", canvas, {0, 0}, {200, 200});
    image->sprite = "wide";
    image->preserveAspect = true;
    const DrawItem* item = DrawnOnce("Canvas/Pic");
    ASSERT_NE(item, nullptr);
    // The picture is twice as wide as it is high, so in a 200 by 200 element it is limited by the
    // width and drawn 200 by 100. It stays centred: the lower edge is 360 - 50 = 310.
    ExpectRect(item->rect, {540, 310, 200, 100});

    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{120, 60}));
    image->sprite = "unknown";
    image->SetNativeSize();
    // With no known size the element keeps the size it had, and the picture's name goes to the
    // log.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{120, 60}));
    EXPECT_TRUE(log.Contains("unknown"));
}

// A long-open screen: images and texts (one of them empty) over a world shape, a panel that
// comes and goes. The draw list's storage settles at the largest frame and stays there.
TEST_F(GraphicDrawTest, DrawListStorageStopsGrowingOverThousandsOfFrames) {
    MakeCamera();
    GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
    Canvas* canvas = MakeCanvas("Canvas");
    for (int i = 0; i < 6; ++i)
        MakeGraphic("Icon" + std::to_string(i), canvas, {i * 100.f, 0}, {80, 80})->sprite = "icon";
    MakeGraphic<Text>("Title", canvas, {0, 200}, {400, 80})->text = "hello";
    MakeGraphic<Text>("Empty", canvas, {0, -200}, {400, 80});
    GameObject* panel = MakeElement("Panel", canvas, {}, {600, 400});
    MakeGraphic<Text>("Line", panel->AddComponent<Image>(), {}, {300, 60})->text = "again";

    std::size_t largest = 0, settled = 0;
    for (int frame = 0; frame < 5000; ++frame) {
        // The panel and its line are hidden in frames 0, 7, 14 and so on, so the list keeps
        // shrinking and growing again.
        panel->SetActive(frame % 7 != 0);
        Frames(1);
        largest = std::max(largest, render->lastList().items().size());
        // By frame 20 the panel has been hidden three times and shown in between, so the list has
        // already met both its sizes.
        if (frame == 20) settled = render->lastList().HeldItems();
    }
    // One ground shape, six icons, the title, the panel's image and its line make 10; while the
    // panel is hidden there are 8.
    EXPECT_EQ(largest, 10u);  // the empty text draws nothing
    EXPECT_EQ(render->lastList().HeldItems(), settled);
    EXPECT_LE(settled, largest);
    // Reused items carry nothing over from the item that held their storage before.
    const DrawItem* title = DrawnOnce("Canvas/Title");
    const DrawItem* icon = DrawnOnce("Canvas/Icon0");
    ASSERT_TRUE(title && icon);
    EXPECT_EQ(title->text, "hello");
    EXPECT_EQ(title->kind, DrawKind::Text);
    EXPECT_TRUE(icon->text.empty());
    EXPECT_EQ(icon->sprite, "icon");
}

// Content may write any int; the layer sum must neither overflow nor leave the canvas's band.
TEST_F(GraphicDrawTest, SortingOrdersOutOfRangeAreClampedOnceLogged) {
    MakeCamera();
    Canvas* overlay = MakeCanvas("Overlay", std::numeric_limits<int>::max());
    MakeGraphic("Pic", overlay, {}, {10, 10});
    Canvas* onCamera = MakeCanvas("OnCamera", std::numeric_limits<int>::min());
    onCamera->SetRenderMode(RenderMode::ScreenSpaceCamera);
    MakeGraphic("Pic", onCamera, {}, {10, 10});

    const DrawItem* top = DrawnOnce("Overlay/Pic");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->layer, DrawLayer::kOverlayBase + Canvas::kMaxSortingOrder);
    const DrawItem* low = DrawnOnce("OnCamera/Pic");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->layer, -Canvas::kMaxSortingOrder);
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the log lines that mention the sorting order.
    for (const std::string& line : log.lines()) lines += line.find("sorting order") != std::string::npos;
    EXPECT_EQ(lines, 2);  // one per canvas, however many frames drew it
}

}  // namespace
}  // namespace kp
