// input: the raw input state of one world. The platform feeds events at any time (main
// thread only); OnFrameStart turns the queued ones into this frame's snapshot, which stays
// the same for the whole frame.
#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerState.h"
#include "engine/input/Touch.h"

namespace kp {

// Positions are screen pixels with (0, 0) at the bottom left.
//
// A control (a key, a mouse button, a finger) changes at most once per frame: when a press
// and its release both arrive between two frames, the release and every event queued after
// it wait for the next frame, so a quick tap is seen down in one frame and up in the next.
//
// Touches and the mouse:
// - simulateMouseWithTouches (on by default): the first finger down while no other finger
//   drives the mouse drives mouse button 0 and the mouse position, as phones do.
// - mouseAsTouch (off by default): the left mouse button also makes a touch with finger id
//   kMouseFingerId, for desktop runs of games that read touches. Without it the mouse
//   creates no touches.
// Finger ids below 0 are reserved for that touch; the platform's are refused.
//
// A module that reads pointers() in its own OnFrameStart must be created after this one
// (call world.Get<InputModule>() in its constructor): modules run in creation order.
class InputModule : public Module {
public:
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle
    static constexpr int kMouseFingerId = PointerState::kMouseId;
    // Presses beyond this many unread events are dropped (a platform feeding without frames).
    static constexpr std::size_t kMaxPendingEvents = 4096;

    explicit InputModule(World& world);

    // Platform side.
    void TouchBegan(int fingerId, Vector2 position);
    void TouchMoved(int fingerId, Vector2 position);
    void TouchEnded(int fingerId, Vector2 position);
    void TouchCancelled(int fingerId);
    void MouseMoved(Vector2 position);
    void MouseButton(int button, bool down, Vector2 position);
    void Key(KeyCode code, bool down);
    // Releases every key, button and finger (touches read Canceled).
    void FocusLost();
    std::size_t pendingEventCount() const { return pending_.size(); }

    void OnFrameStart(World&) override;

    // This frame's snapshot.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Out of range: a Stationary touch with finger id -1, and a log line.
    Touch GetTouch(int index) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0}; }
    bool GetKeyDown(KeyCode code) const;
    bool GetKey(KeyCode code) const;
    bool GetKeyUp(KeyCode code) const;
    // A key or a mouse button went down this frame.
    bool anyKeyDown() const;
    // A key or a mouse button is held.
    bool anyKey() const;

    // The mouse (once the platform has reported one; its left button) and every finger, in
    // touch order. Ended fingers are listed in their last frame with up set.
    const std::vector<PointerState>& pointers() const { return pointers_; }
    const PointerState* pointer(int id) const;

    bool simulateMouseWithTouches() const { return simulateMouseWithTouches_; }
    void SetSimulateMouseWithTouches(bool on) { simulateMouseWithTouches_ = on; }
    bool mouseAsTouch() const { return mouseAsTouch_; }
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }

private:
    enum class EventKind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        MouseMoved,
        MouseButton,
        Key,
        FocusLost
    };
    struct Event {
        EventKind kind;
        int id = 0;  // finger, button or key code
        bool down = false;
        Vector2 position;
        bool hasPosition = false;  // false: keep the last known position
    };
    struct ButtonState {
        bool held = false, down = false, up = false, canceled = false;
        // A change the other way already happened this frame.
        bool Blocks(bool press) const { return press ? (!held && up) : (held && down); }
        void Set(bool press, bool cancel = false);
        void NewFrame() { down = up = canceled = false; }
    };

    void Enqueue(Event e);
    void StartFrame();
    bool Conflicts(const Event& e) const;
    void Apply(const Event& e);
    Touch* FindTouch(int fingerId);
    const Touch* FindTouch(int fingerId) const;
    bool TouchBlocks(int fingerId, bool begin) const;
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(Touch& t, Vector2 position);
    void EndTouch(int fingerId, Vector2 position, bool cancel, bool hasPosition);
    void ApplyMouseButton(const Event& e);
    void ApplyFocusLost();
    void RebuildPointers();

    std::vector<Event> pending_;
    bool overflowLogged_ = false;

    std::vector<Touch> touches_;
    std::vector<Vector2> touchStart_;  // each touch's position at the start of the frame
    int primaryFinger_ = -1;           // the finger driving mouse button 0, -1 when none

    ButtonState buttons_[kMouseButtons];
    Vector2 mousePosition_;
    // The mouse device itself, apart from the fingers that drive button 0.
    bool mouseSeen_ = false;
    ButtonState deviceLeft_;
    Vector2 devicePosition_, deviceStart_;

    std::unordered_map<int, ButtonState> keys_;

    std::vector<PointerState> pointers_;
    bool simulateMouseWithTouches_ = true;
    bool mouseAsTouch_ = false;
};

}  // namespace kp
