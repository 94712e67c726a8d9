/*
 * Input from the platform is checked, queued and applied once per frame to a snapshot that the
 * read methods answer from. OnFrameStart clears the previous frame's changes, applies events in
 * arrival order up to the first one that conflicts with a change already made this frame, and then
 * rebuilds the pointer list from the result. Fingers and the mouse share button 0 and
 * mousePosition_: the primary finger writes to both, while deviceLeft_ and devicePosition_ follow
 * the mouse device alone. touches_ and touchStart_ are parallel lists and must change together.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace kp {
namespace {

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

// A repeated press or release changes nothing, so a key that reports down again while held does
// not set the down flag a second time. A repeated release cannot turn an earlier one into a
// canceled one either.
void InputModule::ButtonState::Set(bool press, bool cancel) {
    if (held == press) return;
    held = press;
    if (press) {
        down = true;
    } else {
        up = true;
        canceled = cancel;
    }
}

InputModule::InputModule(World&) {}

// ---- platform side

void InputModule::TouchBegan(int fingerId, Vector2 position) {
    // A new touch has no earlier position to fall back on, so a bad position refuses the whole
    // event.
    if (fingerId < 0 || !Finite(position)) {
        Debug::Log("Input: touch began with finger id " + std::to_string(fingerId) +
                   " or a non-finite position ignored");
        return;
    }
    Enqueue({EventKind::TouchBegan, fingerId, true, position, true});
}

void InputModule::TouchMoved(int fingerId, Vector2 position) {
    if (fingerId < 0 || !Finite(position)) return;
    Enqueue({EventKind::TouchMoved, fingerId, false, position, true});
}

void InputModule::TouchEnded(int fingerId, Vector2 position) {
    if (fingerId < 0) return;
    // The end is queued even when its position is unusable, because dropping it would leave the
    // finger down. The touch then ends at its last known position.
    Enqueue({EventKind::TouchEnded, fingerId, false, position, Finite(position)});
}

void InputModule::TouchCancelled(int fingerId) {
    if (fingerId < 0) return;
    Enqueue({EventKind::TouchCancelled, fingerId, false, {}, false});
}

void InputModule::MouseMoved(Vector2 position) {
    if (!Finite(position)) return;
    Enqueue({EventKind::MouseMoved, 0, false, position, true});
}

void InputModule::MouseButton(int button, bool down, Vector2 position) {
    if (button < 0 || button >= kMouseButtons) {
        Debug::Log("Input: mouse button " + std::to_string(button) + " ignored");
        return;
    }
    Enqueue({EventKind::MouseButton, button, down, position, Finite(position)});
}

void InputModule::Key(KeyCode code, bool down) { Enqueue({EventKind::Key, static_cast<int>(code), down, {}, false}); }

void InputModule::FocusLost() { Enqueue({EventKind::FocusLost, 0, false, {}, false}); }

void InputModule::Enqueue(Event e) {
    const bool move = e.kind == EventKind::TouchMoved || e.kind == EventKind::MouseMoved;
    // Only the newest queued event can absorb a move, which keeps moves in order with presses and
    // releases. Finger 1 moving to x 10, 20 and 30 in a row leaves one event at 30, but moves that
    // alternate between two fingers all stay queued.
    if (move && !pending_.empty() && pending_.back().kind == e.kind && pending_.back().id == e.id) {
        pending_.back().position = e.position;  // only the latest position of a run of moves matters
        return;
    }
    const bool press = e.down || e.kind == EventKind::TouchBegan;
    // Only presses are refused at the limit. Releases still get in, so nothing already held gets
    // stuck, and the queue can therefore grow past the limit. The release of a dropped press later
    // finds nothing to release.
    if (press && pending_.size() >= kMaxPendingEvents) {
        if (!overflowLogged_) Debug::Log("Input: too many unread events; presses dropped until the next frame");
        overflowLogged_ = true;
        return;
    }
    pending_.push_back(e);
}

// ---- frame

void InputModule::OnFrameStart(World&) {
    // This must run before any event is applied, since Conflicts judges by the flags and phases
    // set during the current frame.
    StartFrame();
    std::size_t applied = 0;
    while (applied < pending_.size() && !Conflicts(pending_[applied])) Apply(pending_[applied++]);
    // Events after the first conflict stay queued in order, even those of other controls. Three
    // quick taps of one key between two frames thus take six frames to play out: down, up, down,
    // up, down, up.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
    if (pending_.size() < kMaxPendingEvents) overflowLogged_ = false;
    RebuildPointers();
}

// Touches that ended stayed listed for one frame and are dropped here. Survivors move down in
// place, each with its start position at the same index, and read Stationary until a move arrives.
void InputModule::StartFrame() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (Ended(touches_[i].phase)) continue;
        Touch t = touches_[i];
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        touches_[kept] = t;
        // The baseline for this frame's deltaPosition.
        touchStart_[kept] = t.position;
        ++kept;
    }
    touches_.resize(kept);
    touchStart_.resize(kept);

    for (ButtonState& b : buttons_) b.NewFrame();
    deviceLeft_.NewFrame();
    deviceStart_ = devicePosition_;
    // A released key stays in the map for the frame in which its up flag is read, then goes, so
    // between frames the map holds only held keys and those just released.
    std::erase_if(keys_, [](const auto& entry) { return !entry.second.held; });
    for (auto& [code, state] : keys_) state.NewFrame();
}

// Tells whether applying the event now would hide a change that this frame has yet to show. It
// changes nothing itself, and Apply relies on it having returned false.
bool InputModule::Conflicts(const Event& e) const {
    switch (e.kind) {
        case EventKind::TouchBegan: {
            // A finger that would take over the mouse must also wait for button 0. If finger 0
            // lifts and finger 1 lands in the same frame, finger 1 waits, or button 0 would go up
            // and down at once.
            const bool becomesPrimary = simulateMouseWithTouches_ && primaryFinger_ < 0 && !FindTouch(e.id);
            return TouchBlocks(e.id, true) || (becomesPrimary && buttons_[0].Blocks(true));
        }
        case EventKind::TouchMoved: {
            const Touch* t = FindTouch(e.id);
            // A move may follow a begin in the same frame, but one that follows an end waits, so
            // the position of the ended touch stays where it was released.
            return t && Ended(t->phase);
        }
        case EventKind::TouchEnded:
        case EventKind::TouchCancelled:
            return TouchBlocks(e.id, false) || (e.id == primaryFinger_ && buttons_[0].Blocks(false));
        case EventKind::MouseMoved: return deviceLeft_.up;  // the release is read where it happened
        case EventKind::MouseButton: {
            if (buttons_[e.id].Blocks(e.down)) return true;
            if (e.id != 0) return false;
            // Checked apart from buttons_[0], because a finger can hold or release button 0 while
            // the mouse's own left button is in another state.
            if (deviceLeft_.Blocks(e.down)) return true;
            if (e.down) return mouseAsTouch_ && TouchBlocks(kMouseFingerId, true);
            // Looks for the touch itself instead of the mouseAsTouch_ setting, which may have been
            // switched off since the press.
            return FindTouch(kMouseFingerId) && TouchBlocks(kMouseFingerId, false);
        }
        case EventKind::Key: {
            auto it = keys_.find(e.id);
            return it != keys_.end() && it->second.Blocks(e.down);
        }
        case EventKind::FocusLost: {
            // Losing focus releases everything, so it waits a frame if any button, key or touch
            // was pressed in this one. That press is then seen before it is canceled.
            auto pressedNow = [](const ButtonState& b) { return b.held && b.down; };
            if (std::any_of(std::begin(buttons_), std::end(buttons_), pressedNow) || pressedNow(deviceLeft_))
                return true;
            if (std::any_of(keys_.begin(), keys_.end(), [&](const auto& k) { return pressedNow(k.second); }))
                return true;
            return std::any_of(touches_.begin(), touches_.end(),
                               [](const Touch& t) { return t.phase == TouchPhase::Began; });
        }
    }
    return false;
}

// A finger that already began (or ended) this frame waits for the next frame to end (or begin).
bool InputModule::TouchBlocks(int fingerId, bool begin) const {
    const Touch* t = FindTouch(fingerId);
    if (!t) return false;
    return begin ? Ended(t->phase) : (t->phase == TouchPhase::Began || Ended(t->phase));
}

void InputModule::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::TouchBegan:
            // Conflicts has already held back a begin for a finger that ended this frame, so a
            // touch found here is still down.
            if (Touch* t = FindTouch(e.id)) {
                Debug::Log("Input: finger " + std::to_string(e.id) + " began twice; read as a move");
                MoveTouch(*t, e.position);
                if (e.id == primaryFinger_) mousePosition_ = e.position;
                return;
            }
            BeginTouch(e.id, e.position);
            if (simulateMouseWithTouches_ && primaryFinger_ < 0) {
                primaryFinger_ = e.id;
                mousePosition_ = e.position;
                buttons_[0].Set(true);
            }
            return;
        case EventKind::TouchMoved:
            if (Touch* t = FindTouch(e.id)) {
                MoveTouch(*t, e.position);
                if (e.id == primaryFinger_) mousePosition_ = e.position;
            }
            return;
        case EventKind::TouchEnded:
        case EventKind::TouchCancelled:
            EndTouch(e.id, e.position, e.kind == EventKind::TouchCancelled, e.hasPosition);
            return;
        case EventKind::MouseMoved:
            mouseSeen_ = true;
            devicePosition_ = mousePosition_ = e.position;
            if (Touch* t = FindTouch(kMouseFingerId)) MoveTouch(*t, e.position);
            return;
        case EventKind::MouseButton: ApplyMouseButton(e); return;
        case EventKind::Key:
            if (e.down) {
                // Only a press may create a map entry; the release below uses find, so an unknown
                // key adds nothing.
                keys_[e.id].Set(true);
            } else if (auto it = keys_.find(e.id); it != keys_.end()) {
                it->second.Set(false);
            }
            return;
        case EventKind::FocusLost: ApplyFocusLost(); return;
    }
}

Touch* InputModule::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

const Touch* InputModule::FindTouch(int fingerId) const { return const_cast<InputModule*>(this)->FindTouch(fingerId); }

void InputModule::BeginTouch(int fingerId, Vector2 position) {
    // Growing the list can move its elements, so a Touch pointer obtained earlier must not be used
    // after this.
    touches_.push_back({fingerId, position, {}, TouchPhase::Began});
    touchStart_.push_back(position);
}

// The touch must be an element of touches_, as its index is worked out from its address. The delta
// runs from the start of the frame, not from the last move: from x 10 to 15 and then 12 gives 2,
// and a return to 10 reads Stationary again. Began keeps its phase.
void InputModule::MoveTouch(Touch& t, Vector2 position) {
    const std::size_t index = static_cast<std::size_t>(&t - touches_.data());
    t.position = position;
    t.deltaPosition = position - touchStart_[index];
    if (t.phase == TouchPhase::Stationary || t.phase == TouchPhase::Moved)
        t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

void InputModule::EndTouch(int fingerId, Vector2 position, bool cancel, bool hasPosition) {
    Touch* t = FindTouch(fingerId);
    if (!t || Ended(t->phase)) return;
    // Moving comes first because it may set the phase to Moved, which the next line then replaces.
    if (hasPosition) MoveTouch(*t, position);
    t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    if (fingerId != primaryFinger_) return;
    mousePosition_ = t->position;
    buttons_[0].Set(false, cancel);
    // The mouse is now free for the next finger that begins. Fingers already down do not inherit
    // it.
    primaryFinger_ = -1;
}

void InputModule::ApplyMouseButton(const Event& e) {
    mouseSeen_ = true;
    if (e.hasPosition) {
        devicePosition_ = mousePosition_ = e.position;
        if (Touch* t = FindTouch(kMouseFingerId); t && !Ended(t->phase)) MoveTouch(*t, e.position);
    }
    buttons_[e.id].Set(e.down);
    if (e.id != 0) return;
    deviceLeft_.Set(e.down);
    // The position was updated above, so the new touch starts where the button was pressed, or at
    // the last known place if the event had none.
    if (e.down && mouseAsTouch_ && !FindTouch(kMouseFingerId)) BeginTouch(kMouseFingerId, devicePosition_);
    if (!e.down) EndTouch(kMouseFingerId, devicePosition_, false, false);
}

void InputModule::ApplyFocusLost() {
    // Buttons already up ignore this, so a real release earlier in the frame is not marked
    // canceled.
    for (ButtonState& b : buttons_) b.Set(false, true);
    deviceLeft_.Set(false, true);
    for (auto& [code, state] : keys_) state.Set(false, true);
    std::vector<int> fingers;
    for (const Touch& t : touches_) fingers.push_back(t.fingerId);
    // Each touch keeps its last position, and one that has already ended keeps its phase.
    for (int id : fingers) EndTouch(id, {}, true, false);
}

void InputModule::RebuildPointers() {
    pointers_.clear();
    if (mouseSeen_) {
        // Uses the device's own button, so a finger driving button 0 does not also press the mouse
        // pointer.
        pointers_.push_back({PointerState::kMouseId, devicePosition_, devicePosition_ - deviceStart_, deviceLeft_.down,
                             deviceLeft_.held, deviceLeft_.up, deviceLeft_.canceled});
    }
    for (const Touch& t : touches_) {
        if (t.fingerId < 0) continue;  // the mouse's own touch: the mouse pointer above stands for it
        pointers_.push_back({t.fingerId, t.position, t.deltaPosition, t.phase == TouchPhase::Began, !Ended(t.phase),
                             Ended(t.phase), t.phase == TouchPhase::Canceled});
    }
}

// ---- reads

Touch InputModule::GetTouch(int index) const {
    if (index >= 0 && index < touchCount()) return touches_[static_cast<std::size_t>(index)];
    Debug::Log("Input: touch " + std::to_string(index) + " asked for with " + std::to_string(touchCount()) +
               " touches");
    return {};
}

bool InputModule::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[button].down;
}
bool InputModule::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[button].held;
}
bool InputModule::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[button].up;
}

bool InputModule::GetKeyDown(KeyCode code) const {
    // Uses find so that asking about a key never adds it to the map; an absent key reads as not
    // pressed.
    auto it = keys_.find(static_cast<int>(code));
    return it != keys_.end() && it->second.down;
}
bool InputModule::GetKey(KeyCode code) const {
    auto it = keys_.find(static_cast<int>(code));
    return it != keys_.end() && it->second.held;
}
bool InputModule::GetKeyUp(KeyCode code) const {
    auto it = keys_.find(static_cast<int>(code));
    return it != keys_.end() && it->second.up;
}

bool InputModule::anyKeyDown() const {
    auto down = [](const ButtonState& b) { return b.down; };
    return std::any_of(std::begin(buttons_), std::end(buttons_), down) ||
           std::any_of(keys_.begin(), keys_.end(), [&](const auto& k) { return down(k.second); });
}

bool InputModule::anyKey() const {
    auto held = [](const ButtonState& b) { return b.held; };
    return std::any_of(std::begin(buttons_), std::end(buttons_), held) ||
           std::any_of(keys_.begin(), keys_.end(), [&](const auto& k) { return held(k.second); });
}

// The returned pointer is good only until the list is rebuilt at the next frame start. The mouse
// yields nullptr until it has been reported once.
const PointerState* InputModule::pointer(int id) const {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const PointerState& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

}  // namespace kp
