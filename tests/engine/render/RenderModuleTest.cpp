/*
 * Builds small object trees, renders them and checks which items reach the backend and in what
 * order. The module gathers items from drawable components, sorts them and hands the finished list
 * with the camera's clear colour to the backend, so most checks read either the module's last list
 * or the recorded frame. Two local drawables cover an overlay and a drawable that throws. The last
 * two tests use a draw list on its own, where cleared items are kept as spares and used again.
 */
#include "engine/render/RenderModule.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestWorld.h"

namespace kp {
namespace {

using test::RenderTest;
using Paths = std::vector<std::string>;

// Stands in for a screen-overlay canvas element: draws one box above the world.
class OverlayBox : public Component, public Drawable {
public:
    // Emit adds an item to the list and returns it to be filled in place. The source is not set
    // here, yet the sorting test finds the item under "canvas", so the render side supplies it.
    void Draw(DrawContext& context) override {
        DrawItem& item = context.Emit(DrawKind::Box);
        item.rect = {0, 0, 10, 10};
        item.layer = DrawLayer::kOverlayBase;
    }
};

// Fails in the middle of a render pass, to show that one broken component does not cost the other
// drawables their frame.
class Throwing : public Behaviour, public Drawable {
public:
    void Draw(DrawContext&) override { throw std::runtime_error("broken drawable"); }
};

TEST_F(RenderTest, SortsByLayerThenOrderAndTiesKeepHierarchyOrder) {
    struct Row {
        const char* name;
        const char* parent;  // nullptr: a root
        const char* layer;
        int order;
    };
    // Created in this order; hierarchy order is a, a/a1, a/a2, b, c, d, e, f.
    const Row rows[] = {
        {"a", nullptr, "Default", 0},    {"a1", "a", "Default", 0},     {"b", nullptr, "Foreground", -5},
        {"c", nullptr, "Background", 9}, {"d", nullptr, "Default", -1}, {"a2", "a", "Default", 0},
        {"e", nullptr, "UI", 0},         {"f", nullptr, "Default", 0},
    };
    for (const Row& s : rows) {
        // A parent has to stand earlier in the table than its children, because its transform is
        // looked up while the rows are being created.
        Transform* parent = s.parent ? world->Find(s.parent)->transform() : nullptr;
        SpriteRenderer* sr = Make<SpriteRenderer>(s.name, {}, parent);
        sr->sprite = "star";
        sr->SetSortingLayerName(s.layer);
        sr->sortingOrder = s.order;
    }
    // The overlay comes first in the hierarchy but draws last.
    GameObject* canvas = world->CreateObject("canvas");
    canvas->transform()->SetAsFirstSibling();
    canvas->AddComponent<OverlayBox>();

    // Layer outweighs order: c comes first despite its order 9, and b follows all of Default
    // despite -5. Within Default, d leads with -1 and the ties follow the tree, so a/a2 precedes f
    // although a2 was created after c and d.
    EXPECT_EQ(Sources(), (Paths{"c", "d", "a", "a/a1", "a/a2", "f", "b", "e", "canvas"}));
    // The backend got the same sorted list and the camera's colour.
    ASSERT_EQ(backend.received(), 1u);
    // Nine items were drawn, so index 8 is the last and the overlay is on top.
    EXPECT_EQ(backend.IndexOf("canvas"), 8);
    EXPECT_EQ(backend.last().clear, camera->backgroundColor);
    ASSERT_NE(backend.FindFirst("a/a2"), nullptr);
    EXPECT_EQ(backend.FindFirst("a/a2")->sprite, "star");
}

TEST_F(RenderTest, InactiveObjectsAndDisabledComponentsAreNotDrawn) {
    GameObject* parent = world->CreateObject("parent");
    for (const char* name : {"kept", "off", "hidden"})
        Make<SpriteRenderer>(name, {}, parent->transform())->sprite = "star";
    SpriteRenderer* grandchild = Make<SpriteRenderer>("leaf", {}, world->Find("parent/hidden")->transform());
    grandchild->sprite = "ball";
    world->Find("parent/off")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    // Switching off the object also hides its child "leaf", whose own flags stay untouched. That
    // is why one SetActive(true) later brings both back.
    world->Find("parent/hidden")->SetActive(false);

    EXPECT_EQ(Sources(), (Paths{"parent/kept"}));

    // The object is inactive at this point, so the lookup passes true to include such objects.
    // "off" has just its component disabled and is found without it.
    world->Find("parent/hidden", true)->SetActive(true);
    world->Find("parent/off")->GetComponent<SpriteRenderer>()->SetEnabled(true);
    EXPECT_EQ(Sources(), (Paths{"parent/kept", "parent/off", "parent/hidden", "parent/hidden/leaf"}));

    parent->SetActive(false);
    EXPECT_EQ(Sources(), Paths{});
}

TEST_F(RenderTest, FrameLoopDrawsAndAFailingDrawableIsLoggedNotFatal) {
    // Created before "good", so the exception comes first in hierarchy order and "good" is drawn
    // after it.
    world->CreateObject("bad")->AddComponent<Throwing>();
    Make<SpriteRenderer>("good")->sprite = "star";
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    Frames(3);
    EXPECT_EQ(backend.received(), 3u);
    EXPECT_EQ(backend.Find("good").size(), 1u);
    EXPECT_EQ(backend.last().clear, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(log.Contains("broken drawable"));

    // Without a camera nothing of the world draws and the screen clears to black.
    camera->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(backend.last().items.empty());
    EXPECT_EQ(render().lastClearColor(), Color::Black());
}

TEST_F(RenderTest, RecorderKeepsOnlyItsNewestFrames) {
    RecordingBackend small(2);
    render().SetBackend(&small);
    SpriteRenderer* sr = Make<SpriteRenderer>("s");
    sr->sprite = "star";
    for (int order : {1, 2, 3}) {
        sr->sortingOrder = order;
        render().Render();
    }
    // The received count covers all three renders, while the store of two has dropped the frame
    // with order 1 and now starts at order 2.
    EXPECT_EQ(small.received(), 3u);
    ASSERT_EQ(small.frames().size(), 2u);
    EXPECT_EQ(small.frames().front().items.at(0).order, 2);
    EXPECT_EQ(small.last().items.at(0).order, 3);
}

TEST(DrawListTest, ReusedItemsStartFromDefaults) {
    DrawList list;
    DrawItem& first = list.Emplace();
    first.kind = DrawKind::Text;
    first.text = "hello";
    first.bold = true;
    first.points = {{1, 2}};
    first.source = "a/b";
    first.layer = 4;
    // Clear keeps the item's storage for the next Emplace. A field missed by the reset would carry
    // over into a later frame, so the checks below cover text, flags, points, source and layer.
    list.Clear();
    const DrawItem& again = list.Emplace();
    EXPECT_EQ(again.kind, DrawKind::Sprite);
    EXPECT_TRUE(again.text.empty());
    EXPECT_FALSE(again.bold);
    EXPECT_TRUE(again.points.empty());
    EXPECT_TRUE(again.source.empty());
    EXPECT_EQ(again.layer, 0);
    EXPECT_EQ(list.items().size(), 1u);
}

// Finished items added whole and items emplaced in place share one spare store, bounded by
// the largest frame, whatever the mix and however the frame size varies.
TEST(DrawListTest, SpareStorageIsBoundedByTheLargestFrameWhicheverWayItemsAreAdded) {
    DrawList list;
    // The largest frame has 12 items, which sets the bound below. The empty frame and the uneven
    // sizes make the spare store shrink and grow in use.
    const int sizes[] = {3, 12, 5, 0, 12, 7};
    for (int frame = 0; frame < 3000; ++frame) {
        list.Clear();
        const int n = sizes[frame % 6];
        for (int i = 0; i < n; ++i) {
            if (i % 2) {
                DrawItem item;
                // Long enough to need heap storage, so Add moves a real buffer into the list.
                item.text = "a text too long to fit inside a short string";
                list.Add(std::move(item));
            } else {
                list.Emplace().sprite = "star";
            }
        }
        EXPECT_LE(list.HeldItems(), 12u);
        // Stops at the first broken frame instead of repeating the same failure thousands of
        // times.
        if (::testing::Test::HasFailure()) break;
    }
    // Frame 2999 used sizes[5] = 7, so adding one item and popping it must lead back to 7.
    list.Emplace();
    list.PopBack();
    EXPECT_EQ(list.items().size(), 7u);  // the last frame's
    EXPECT_LE(list.HeldItems(), 12u);
}

}  // namespace
}  // namespace kp
