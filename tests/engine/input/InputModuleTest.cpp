/*
 * Feeds platform events into the input module and checks what game code then reads through Input
 * and the pointer list. Events wait in a queue until a frame takes them, and the resulting down
 * and up edges last for one frame. An event that would hide an edge of the same frame, such as a
 * release right after its press, stays queued for the next one. Touches can drive mouse button 0,
 * and the mouse can be reported as a touch, so many tests check that one action isn't counted
 * twice.
 */
#include "engine/input/InputModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace kp {
namespace {

class InputTest : public test::WorldTest {
protected:
    // Bound to the world the fixture starts with. A test that replaces world must fetch the module
    // again, because this reference is then dead.
    InputModule& in = world->Get<InputModule>();
    void Frame() { Frames(1); }
    // Keeps the order in which Input lists the touches, so a comparison checks order as well as
    // membership. Phases() uses the same order, and equal indexes mean the same finger.
    std::vector<int> Fingers() const {
        std::vector<int> ids;
        for (const Touch& t : Input::touches()) ids.push_back(t.fingerId);
        return ids;
    }
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> phases;
        for (const Touch& t : Input::touches()) phases.push_back(t.phase);
        return phases;
    }
};

// One input source, described by how to press and release it and how to ask about it, so that a
// single loop can put them all through the same frames. The press and release functions take the
// module as an argument because the loop makes a new world for each case.
struct QuickPress {
    std::string name;
    std::function<void(InputModule&)> press, release;
    std::function<bool()> down, held, up;
};

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    // A touch has no held flag of its own: here it counts as held while it is listed with a phase
    // other than Ended.
    const std::vector<QuickPress> cases = {
        {"touch",
         [](InputModule& m) {
             m.TouchBegan(3, {10, 20});
         },
         [](InputModule& m) {
             m.TouchEnded(3, {10, 20});
         },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began; },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase != TouchPhase::Ended; },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Ended; }},
        {"touch drives mouse 0",
         [](InputModule& m) {
             // The same kind of events as in the case above, but read back through mouse button 0.
             m.TouchBegan(0, {1, 1});
         },
         [](InputModule& m) {
             m.TouchEnded(0, {1, 1});
         },
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); },
         [] { return Input::GetMouseButtonUp(0); }},
        {"mouse button",
         [](InputModule& m) {
             m.MouseButton(1, true, {5, 5});
         },
         [](InputModule& m) {
             m.MouseButton(1, false, {5, 5});
         },
         [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButton(1); },
         [] { return Input::GetMouseButtonUp(1); }},
        {"key", [](InputModule& m) { m.Key(KeyCode::Space, true); },
         [](InputModule& m) { m.Key(KeyCode::Space, false); }, [] { return Input::GetKeyDown(KeyCode::Space); },
         [] { return Input::GetKey(KeyCode::Space); }, [] { return Input::GetKeyUp(KeyCode::Space); }},
    };
    for (const QuickPress& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps earlier presses out. It also leaves the fixture's
        // reference behind, so the module is looked up again.
        world = std::make_unique<World>(1);
        InputModule& m = world->Get<InputModule>();
        // Both events are queued before any frame runs. The first frame takes the press and the
        // second the release; taken together, the press would never be seen.
        c.press(m);
        c.release(m);
        Frame();
        EXPECT_TRUE(c.down());
        EXPECT_TRUE(c.held());
        EXPECT_FALSE(c.up());
        Frame();
        EXPECT_FALSE(c.down());
        EXPECT_FALSE(c.held());
        EXPECT_TRUE(c.up());
        Frame();
        EXPECT_FALSE(c.down() || c.held() || c.up());
        // An empty queue shows that the release was used up and not merely held back again.
        EXPECT_EQ(m.pendingEventCount(), 0u);
    }
}

TEST_F(InputTest, TouchesKeepTheOrderFingersWentDownThroughTheirPhases) {
    using P = TouchPhase;
    // The higher id goes down first on purpose: the list follows arrival, not number.
    in.TouchBegan(5, {100, 100});
    in.TouchBegan(2, {200, 200});
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{5, 2}));
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began, P::Began}));

    in.TouchMoved(2, {210, 200});
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary, P::Moved}));

    // A lifted finger stays listed for one frame as Ended, so the new finger 1 comes after it and
    // the list reads 5, 2, 1.
    in.TouchEnded(2, {210, 200});
    in.TouchBegan(1, {50, 50});
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{5, 2, 1}));
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary, P::Ended, P::Began}));

    // Finger 2 has had its Ended frame and is gone. A cancelled finger gets one last frame in the
    // same way, then leaves only finger 1.
    in.TouchCancelled(5);
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{5, 1}));
    EXPECT_EQ(Phases(), (std::vector<P>{P::Canceled, P::Stationary}));
    Frame();
    EXPECT_EQ(Fingers(), (std::vector<int>{1}));
}

TEST_F(InputTest, MovedCarriesTheFramesMovementAndStationaryNone) {
    in.TouchBegan(0, {10, 10});
    Frame();
    // Two moves in a frame are merged. The delta runs from the last frame's place, (10, 10) to
    // (20, 13), so it is (10, 3) and not the last move's (5, 3).
    in.TouchMoved(0, {15, 10});
    in.TouchMoved(0, {20, 13});
    Frame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vector2{20, 13}));
    EXPECT_EQ(t.deltaPosition, (Vector2{10, 3}));

    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2{});

    // The phase is judged by the net movement of the frame, not by whether move events came in.
    in.TouchMoved(0, {30, 30});
    in.TouchMoved(0, {20, 13});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);  // back where it started
}

TEST_F(InputTest, FirstFingerDrivesMouseButtonZeroAndOthersDoNot) {
    in.TouchBegan(0, {10, 10});
    Frame();
    // A second finger while the first is down gives no new button press and does not pull the
    // mouse position to (90, 90).
    in.TouchBegan(1, {90, 90});
    in.TouchMoved(0, {12, 14});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{12, 14, 0}));

    in.TouchEnded(0, {12, 14});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 1 is still down after the first finger lifts, but it does not inherit the mouse:
    // button 0 stays up.
    in.TouchMoved(1, {80, 80});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{12, 14, 0}));  // finger 1 never became the mouse

    // A new first finger right after the last one lifted waits a frame, so that mouse 0
    // shows its release before the next press.
    in.TouchEnded(1, {80, 80});
    // Nothing has to wait here: finger 1 was not driving button 0, so there is no release to show
    // before finger 2 presses.
    in.TouchBegan(2, {60, 60});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // finger 2 is the first finger now
    in.TouchEnded(2, {60, 60});
    in.TouchBegan(3, {70, 70});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The one touch listed is finger 2 in its last frame. Finger 3 is still in the queue and shows
    // up a frame later.
    EXPECT_EQ(Input::touchCount(), 1);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{70, 70, 0}));
    in.TouchEnded(3, {70, 70});
    Frame();

    Input::SetSimulateMouseWithTouches(false);
    in.TouchBegan(4, {1, 1});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, MouseMakesTouchesOnlyWhenAskedAndIsOnePointer) {
    // Without the setting below, a mouse press is no touch, though the button itself works.
    in.MouseButton(0, true, {40, 30});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    in.MouseButton(0, false, {40, 30});
    Frame();

    Input::SetMouseAsTouch(true);
    in.MouseButton(0, true, {40, 30});
    // A move after a press does not need a frame of its own: the touch is still Began but already
    // at the moved place, (44, 30).
    in.MouseMoved({44, 30});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{44, 30}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(in.pointers().size(), 1u);  // the mouse once, not also as its touch
    EXPECT_EQ(in.pointers()[0].id, PointerState::kMouseId);
    EXPECT_TRUE(in.pointers()[0].down);

    // The release brings its own position, so the touch ends at (50, 30) although no move to that
    // point was sent.
    in.MouseButton(0, false, {50, 30});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 30}));
    EXPECT_TRUE(in.pointers()[0].up);
}

TEST_F(InputTest, PointersListTheMouseThenFingersWithTheirEdges) {
    in.TouchBegan(7, {1, 2});
    Frame();
    ASSERT_EQ(in.pointers().size(), 1u);  // no mouse reported yet: no mouse pointer
    EXPECT_TRUE(in.pointers()[0].down && in.pointers()[0].held);

    in.MouseMoved({300, 300});
    in.TouchMoved(7, {4, 2});
    Frame();
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_EQ(in.pointers()[0].id, PointerState::kMouseId);
    EXPECT_FALSE(in.pointers()[0].held);  // the finger drives button 0, not the mouse pointer
    // The delta is the finger's movement since the last frame: (4, 2) less (1, 2) is (3, 0).
    const PointerState* finger = in.pointer(7);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->delta, (Vector2{3, 0}));
    EXPECT_TRUE(finger->held && !finger->down && !finger->up);

    in.TouchCancelled(7);
    Frame();
    finger = in.pointer(7);
    ASSERT_NE(finger, nullptr);
    // A cancelled pointer is up and canceled at once, which lets code that acts on a release tell
    // it from a real lift.
    EXPECT_TRUE(finger->up && finger->canceled && !finger->held);
    Frame();
    // The ended pointer is listed for one frame; after that a lookup by its id gives null, which
    // callers must expect.
    EXPECT_EQ(in.pointer(7), nullptr);
}

TEST_F(InputTest, KeyIsDownInItsFrameOnlyThenHeldThenUp) {
    // Pins the enum value to the number used in the cast below, so a change in the numbering fails
    // at compile time.
    static_assert(static_cast<int>(KeyCode::Escape) == 27);
    in.Key(static_cast<KeyCode>(27), true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    in.Key(KeyCode::Escape, true);  // auto-repeat is no new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // This too is an edge: it turns false in the second frame although Escape is still held.
    EXPECT_FALSE(Input::anyKeyDown());
    in.Key(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, EventsArrivingDuringAFrameWaitForTheNext) {
    Frame();
    in.Key(KeyCode::A, true);
    in.TouchBegan(0, {1, 1});
    // The queued events are not visible yet. The state that game code reads changes only when a
    // frame takes the queue.
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, FocusLostReleasesEverythingAsCancelled) {
    in.Key(KeyCode::LeftArrow, true);
    in.MouseButton(1, true, {0, 0});
    in.TouchBegan(0, {3, 3});
    in.TouchBegan(1, {6, 6});
    in.FocusLost();  // after presses of the same frame: waits one frame
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    Frame();
    // One event releases every kind of input together. Button 0 is among them because finger 0 was
    // driving it, although no event for that button was sent.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Canceled}));
    ASSERT_NE(in.pointer(0), nullptr);
    EXPECT_TRUE(in.pointer(0)->canceled);
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BadPlatformDataIsLoggedAndHarmless) {
    in.TouchBegan(-1, {0, 0});  // reserved for the mouse's touch
    in.MouseButton(9, true, {0, 0});
    in.TouchEnded(42, {0, 0});  // a finger never seen
    // The bad events leave no state behind. The log is checked for the first two; the unknown
    // finger is only required to change nothing.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(log.Contains("finger id -1"));
    EXPECT_TRUE(log.Contains("mouse button 9"));

    const Touch missing = Input::GetTouch(3);
    EXPECT_EQ(missing.fingerId, -1);
    EXPECT_EQ(missing.phase, TouchPhase::Stationary);
    EXPECT_TRUE(log.Contains("touch 3"));
}

// A non-finite position would reach the camera and the queries as NaN: it is never taken.
TEST_F(InputTest, NonFinitePositionsKeepTheLastGoodOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A press has no earlier position to fall back on, so one bad coordinate drops the whole
    // touch.
    in.TouchBegan(5, {nan, 1});
    in.MouseMoved({30, 40});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(log.Contains("non-finite position"));

    in.TouchBegan(1, {10, 20});
    in.MouseMoved({inf, 0});
    Frame();
    // The finger has a good position by now, so the bad move is ignored and the frame counts as
    // without movement.
    in.TouchMoved(1, {inf, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A release can't be dropped like a move, or the finger would stay down. It is taken at the
    // last good position instead.
    in.TouchEnded(1, {nan, nan});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));  // the finger drove it; the bad move did not
}

}  // namespace
}  // namespace kp
