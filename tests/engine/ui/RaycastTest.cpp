/*
 * Checks which UI element a pointer reaches and which handlers hear about it. Scenes are built
 * from overlapping graphics whose handler components write object names into static logs; the
 * tests then either ask the event system's Raycast directly or feed touches and mouse moves
 * through the fixture's input, and compare the result with the expected names. Because the logs
 * are static, they survive a change of world and must be emptied before each scene or step whose
 * events are to be compared on their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "tests/engine/ui/UiFixture.h"

namespace kp {
namespace {

using test::UiTest;

// Notes every press it gets, by the name of its object.
class PressLog : public Behaviour, public IPointerDownHandler {
public:
    // One list is shared by all instances, so a test sees the order of presses across objects, and
    // a press that reached two objects would show up as two entries.
    static std::vector<std::string>& Presses() {
        static std::vector<std::string> presses;
        return presses;
    }
    void OnPointerDown(PointerEventData&) override { Presses().push_back(gameObject()->name); }
};

class RaycastTest : public UiTest {
public:
    RaycastTest() { PressLog::Presses().clear(); }
    // Public, because the case builders below call it through a RaycastTest reference, and C++
    // does not let a derived test class reach protected members that way. Pads made under centred
    // parents all cover the same 200 by 200 area, so only the stacking rules decide which one is
    // hit.
    Image* Pad(const std::string& name, Component* parent) {
        Image* img = MakeGraphic(name, parent, {0, 0}, {200, 200});
        img->gameObject()->AddComponent<PressLog>();
        return img;
    }
    // Asks the raycaster alone, without any input or handler. An empty string stands for no hit.
    std::string HitAtCentre() const {
        GameObject* g = events->Raycast(FromCentre({})).gameObject.get();
        return g ? g->name : "";
    }
};

TEST_F(RaycastTest, TopmostTargetWins) {
    struct Case {
        const char* what;
        std::function<void(RaycastTest&)> build;
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling lies on top",
         [](RaycastTest& t) {
             Canvas* c = t.MakeCanvas("Canvas");
             t.Pad("first", c);
             t.Pad("second", c);
         },
         "second"},
        {"a child draws above its parent",
         [](RaycastTest& t) {
             Canvas* c = t.MakeCanvas("Canvas");
             Image* parent = t.Pad("parent", c);
             t.Pad("child", parent);
         },
         "child"},
        {"higher canvas sorting order wins over hierarchy order",
         [](RaycastTest& t) {
             // The higher canvas is made first on purpose: by hierarchy order alone the later one
             // would lie on top, so only the sorting order can give this result.
             t.Pad("on top", t.MakeCanvas("High", 5));
             t.Pad("below", t.MakeCanvas("Low", 1));
         },
         "on top"},
        {"an overlay canvas lies above a camera canvas of any order",
         [](RaycastTest& t) {
             t.MakeCamera();
             t.Pad("overlay", t.MakeCanvas("Overlay", 0));
             // Order 50 against 0 shows that the sorting order is compared only among canvases of
             // the same kind here; the overlay canvas wins although its number is lower.
             Canvas* cam = t.MakeCanvas("CameraCanvas", 50);
             cam->SetRenderMode(RenderMode::ScreenSpaceCamera);
             t.Pad("camera", cam);
         },
         "overlay"},
        {"extreme sorting orders keep overlay canvases above camera canvases",
         [](RaycastTest& t) {
             t.MakeCamera();
             // The worst pairing: the overlay canvas has the smallest possible int and the camera
             // canvas the largest. Adding these to a layer base unclamped could overflow or swap
             // the two.
             t.Pad("overlay", t.MakeCanvas("Overlay", std::numeric_limits<int>::min()));
             Canvas* cam = t.MakeCanvas("CameraCanvas", std::numeric_limits<int>::max());
             cam->SetRenderMode(RenderMode::ScreenSpaceCamera);
             t.Pad("camera", cam);
         },
         "overlay"},
        {"a nested canvas with its own sorting order rises above its parent's neighbours",
         [](RaycastTest& t) {
             Canvas* low = t.MakeCanvas("Low", 0);
             GameObject* holder = t.MakeElement("holder", low, {}, {300, 300});
             Canvas* nested = holder->AddComponent<Canvas>();
             // Without its own sorting the nested canvas would belong to Low at order 0 and lose
             // to Middle at 2; with the override its 5 counts instead.
             nested->overrideSorting = true;
             nested->sortingOrder = 5;
             t.Pad("nested", holder->GetComponent<RectTransform>());
             t.Pad("middle", t.MakeCanvas("Middle", 2));
         },
         "nested"},
        {"a graphic that is no raycast target lets the one below take it",
         [](RaycastTest& t) {
             Canvas* c = t.MakeCanvas("Canvas");
             t.Pad("below", c);
             t.Pad("glass", c)->raycastTarget = false;
         },
         "below"},
        {"a disabled canvas takes nothing",
         [](RaycastTest& t) {
             t.Pad("below", t.MakeCanvas("Low", 0));
             Canvas* off = t.MakeCanvas("High", 9);
             // The disabled canvas has the higher order, so it would win if it still took part.
             t.Pad("hidden", off);
             off->SetEnabled(false);
         },
         "below"},
        {"an inactive element takes nothing",
         [](RaycastTest& t) {
             Canvas* c = t.MakeCanvas("Canvas");
             t.Pad("below", c);
             t.Pad("hidden", c)->gameObject()->SetActive(false);
         },
         "below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty world, since pads left from the case before would also lie at
        // the centre.
        FreshWorld();
        PressLog::Presses().clear();
        c.build(*this);
        EXPECT_EQ(HitAtCentre(), c.expected);
        // The same point is tried again as a real tap, so that the raycast result and the object
        // that hears the press must agree, and exactly one press is logged.
        Tap(FromCentre({}));
        EXPECT_EQ(PressLog::Presses(), std::vector<std::string>{c.expected});
    }
}

TEST_F(RaycastTest, PointsOutsideEveryRectangleHitNothing) {
    Pad("pad", MakeCanvas("Canvas"));
    // The pad reaches 100 units from the centre on each side, so 101 misses it, while 99 right and
    // 99 down is just inside the corner.
    EXPECT_EQ(events->Raycast(FromCentre({101, 0})).gameObject.get(), nullptr);
    EXPECT_NE(events->Raycast(FromCentre({99, -99})).gameObject.get(), nullptr);
}

TEST_F(RaycastTest, CanvasGroupThatStopsBlockingPassesPointersThrough) {
    Canvas* low = MakeCanvas("Low", 0);
    Pad("slot", low);
    Canvas* high = MakeCanvas("High", 1);
    // The group goes on this holder rather than on the piece, so the test covers a setting
    // inherited from a parent.
    GameObject* holder = MakeElement("holder", high, {}, {400, 400});
    Image* piece = Pad("piece", holder->GetComponent<RectTransform>());
    CanvasGroup* group = holder->AddComponent<CanvasGroup>();

    EXPECT_EQ(HitAtCentre(), "piece");
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAtCentre(), "slot");
    Tap(FromCentre({}));
    EXPECT_EQ(PressLog::Presses(), std::vector<std::string>{"slot"});

    // A group below that ignores its parents blocks again; a disabled group has no say.
    piece->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    // The holder's group still lets pointers through at this point; the piece is hit only because
    // its own group cuts off that inheritance.
    EXPECT_EQ(HitAtCentre(), "piece");
    group->blocksRaycasts = true;
    group->SetEnabled(false);
    EXPECT_EQ(HitAtCentre(), "piece");
}

// Notes enter and exit by object name.
class HoverLog : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    void OnPointerEnter(PointerEventData&) override { Heard().push_back("enter " + gameObject()->name); }
    void OnPointerExit(PointerEventData&) override { Heard().push_back("exit " + gameObject()->name); }
};

// The mouse hovers without a press; moving between a child and its parent leaves the parent
// entered, and leaving both exits the child before the parent.
TEST_F(RaycastTest, HoverEntersAndExitsAlongTheParentChain) {
    HoverLog::Heard().clear();
    Canvas* c = MakeCanvas("Canvas");
    Image* panel = MakeGraphic("panel", c, {0, 0}, {400, 400});
    panel->gameObject()->AddComponent<HoverLog>();
    MakeGraphic("icon", panel, {100, 0}, {100, 100})->gameObject()->AddComponent<HoverLog>();
    // The steps build on each other, because what is entered or exited depends on where the mouse
    // was before. The icon covers x 50 to 150 and the panel -200 to 200: the first point is on
    // both, the second on the panel alone, the third on both again, and 500 is outside both. On
    // entering, the parent is told before the child.
    const std::pair<Vector2, std::vector<std::string>> steps[] = {
        {FromCentre({100, 0}), {"enter panel", "enter icon"}},
        {FromCentre({-100, 0}), {"exit icon"}},
        {FromCentre({100, 10}), {"enter icon"}},
        {FromCentre({500, 0}), {"exit icon", "exit panel"}},
    };
    for (const auto& [at, expected] : steps) {
        // Emptied at each step, so that only the changes caused by this one move are compared.
        HoverLog::Heard().clear();
        // The move is only queued as input here; the frame that follows lets the event system act
        // on it.
        input->MouseMoved(at);
        Frames(1);
        EXPECT_EQ(HoverLog::Heard(), expected) << at.x;
    }
}

// Hears up and click but not down, so a press finds it as the click handler above the icon.
class ClickLog : public Behaviour, public IPointerUpHandler, public IPointerClickHandler {
public:
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    void OnPointerUp(PointerEventData&) override { Heard().push_back("up " + gameObject()->name); }
    void OnPointerClick(PointerEventData&) override { Heard().push_back("click " + gameObject()->name); }
};

// The up goes to what was pressed wherever the finger lifts; the click only when it lifts over
// the same handler.
TEST_F(RaycastTest, UpReachesThePressedHandlerAndClickNeedsTheSameOneUnderTheLift) {
    Canvas* c = MakeCanvas("Canvas");
    Image* panel = MakeGraphic("panel", c, {0, 0}, {400, 400});
    panel->gameObject()->AddComponent<ClickLog>();
    // The icon has no handler of its own but lies on top, so a press on it has to be passed up to
    // the panel.
    MakeGraphic("icon", panel, {100, 0}, {100, 100});
    // The panel ends 200 units from the centre, so x 500 is off it. A press that starts there has
    // no pressed handler, which is why lifting over the panel later brings neither an up nor a
    // click.
    const struct {
        const char* what;
        Vector2 down, up;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap on the child graphic", FromCentre({100, 0}), FromCentre({100, 0}), {"up panel", "click panel"}},
        {"lift outside", FromCentre({100, 0}), FromCentre({500, 0}), {"up panel"}},
        {"press outside, lift on it", FromCentre({500, 0}), FromCentre({100, 0}), {}},
    };
    for (const auto& k : cases) {
        ClickLog::Heard().clear();
        Down(0, k.down);
        Up(0, k.up);
        EXPECT_EQ(ClickLog::Heard(), k.expected) << k.what;
    }
}

}  // namespace
}  // namespace kp
