#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScreenRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace kp {
namespace {

using test::UiTest;

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A piece that follows the pointer and, when told to, stops blocking pointers while dragged.
class Piece : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool stopBlocking = true;
    Ref<Canvas> switchCanvas;  // set: place the piece in overlay mode, then switch back

    void OnBeginDrag(PointerEventData&) override {
        Events().push_back("begin");
        if (stopBlocking) GetComponent<CanvasGroup>()->blocksRaycasts = false;
    }
    void OnDrag(PointerEventData& e) override {
        if (Events().empty() || Events().back() != "drag") Events().push_back("drag");
        if (Canvas* c = switchCanvas.get()) {
            c->SetRenderMode(RenderMode::ScreenSpaceOverlay);
            transform()->SetPosition({e.position.x, e.position.y, 0});
            c->SetRenderMode(RenderMode::ScreenSpaceCamera);
        } else {
            transform()->SetPosition({e.position.x, e.position.y, 0});
        }
    }
    void OnEndDrag(PointerEventData&) override {
        Events().push_back("end");
        GetComponent<CanvasGroup>()->blocksRaycasts = true;
    }
};

class Slot : public Behaviour, public IDropHandler {
public:
    void OnDrop(PointerEventData& e) override {
        Events().push_back("drop on " + gameObject()->name + " of " + (e.pointerDrag ? e.pointerDrag->name : "?"));
    }
};

class DragDropTest : public UiTest {
protected:
    DragDropTest() { Events().clear(); }
    void Build() {
        canvas = MakeCanvas("Canvas");
        MakeGraphic("slot", canvas, {300, 0}, {120, 120})->gameObject()->AddComponent<Slot>();
        Image* img = MakeGraphic("piece", canvas, {-300, 0}, {100, 100});
        img->gameObject()->AddComponent<CanvasGroup>();
        piece = img->gameObject()->AddComponent<Piece>();
    }
    void DragPieceToSlot() {
        Down(3, FromCentre({-300, 0}));
        Move(3, FromCentre({0, 5}));
        Move(3, FromCentre({300, 0}));
        Up(3, FromCentre({300, 0}));
    }
    Canvas* canvas = nullptr;
    Piece* piece = nullptr;
};

TEST_F(DragDropTest, DropReachesTheElementUnderAPieceThatStoppedBlocking) {
    struct Case {
        bool stopBlocking;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"begin", "drag", "drop on slot of piece", "end"}},
        // Still blocking, the piece itself lies under the pointer and takes no drop.
        {false, {"begin", "drag", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopBlocking);
        FreshWorld();
        Events().clear();
        Build();
        piece->stopBlocking = c.stopBlocking;
        DragPieceToSlot();
        EXPECT_EQ(Events(), c.expected);
        const std::optional<Rect> at = ScreenRectOf(*piece->gameObject());
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->x + at->width / 2, FromCentre({300, 0}).x, 1e-3f);
        // The finger's pointer is readable in its release frame, and gone after it.
        EXPECT_NE(events->pointerData(3), nullptr);
        Frames(1);
        EXPECT_EQ(events->pointerData(3), nullptr);
    }
}

TEST_F(DragDropTest, ShortMovesStayAPressAndCancelledTouchesDropNothing) {
    Build();
    Down(1, FromCentre({-300, 0}));
    Move(1, FromCentre({-295, 0}));  // under the drag threshold
    EXPECT_TRUE(Events().empty());
    Move(1, FromCentre({300, 0}));
    input->TouchCancelled(1);
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"begin", "drag", "end"}));
}

// The picture puzzle's trick: placing a piece in overlay mode at the pointer's screen position
// and switching back to camera mode leaves the piece under the pointer.
TEST_F(DragDropTest, PieceMovedInOverlayModeStaysUnderThePointerInCameraMode) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({2, 1, -10});
    Build();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    piece->switchCanvas = canvas;
    DragPieceToSlot();
    EXPECT_EQ(Events(), (std::vector<std::string>{"begin", "drag", "drop on slot of piece", "end"}));
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceCamera);
    const std::optional<Rect> at = ScreenRectOf(*piece->gameObject());
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x + at->width / 2, FromCentre({300, 0}).x, 1e-2f);
    EXPECT_NEAR(at->y + at->height / 2, FromCentre({300, 0}).y, 1e-2f);
    EXPECT_NEAR(at->width, 100, 1e-2f);
}

}  // namespace
}  // namespace kp
