/*
 * Turns one SDL event at a time into at most one game event. Mouse and touch positions both go
 * through the letterbox, so they share one coordinate system. fingers_ and mouseDown_ remember
 * which presses were passed on, and moves and releases are reported only for those.
 */
#include "app/DesktopInput.h"

#include <SDL_events.h>

#include "app/DesktopKeys.h"

namespace kp {

using Kind = DesktopEvent::Kind;

namespace {
DesktopEvent Of(Kind kind) {
    DesktopEvent e;
    e.kind = kind;
    return e;
}
}  // namespace

DesktopInput::DesktopInput(int screenWidth, int screenHeight)
    : box_(screenWidth, screenHeight), windowW_(screenWidth), windowH_(screenHeight) {
    box_.SetWindow(screenWidth, screenHeight);
}

void DesktopInput::SetWindowSize(int width, int height) {
    // Sizes are raised to at least 1 so the mapping never works with an empty window. The stored
    // size and the letterbox must change together, because Finger scales by the first and then
    // maps through the second.
    windowW_ = width > 0 ? width : 1;
    windowH_ = height > 0 ? height : 1;
    box_.SetWindow(windowW_, windowH_);
}

std::optional<DesktopEvent> DesktopInput::Pointer(Kind kind, int finger, Vector2 screen) {
    DesktopEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = screen;
    return e;
}

std::optional<DesktopEvent> DesktopInput::Finger(Kind kind, std::int64_t sdlFinger, float nx, float ny) {
    // SDL gives finger positions as fractions of the window, so they are scaled to window
    // coordinates first: 0.5 in a window 1280 wide is 640.
    const Vector2 screen = box_.ToScreen(nx * float(windowW_), ny * float(windowH_));
    auto it = fingers_.find(sdlFinger);
    if (kind == Kind::TouchDown) {
        // A finger refused here gets no entry in fingers_, so its later moves and release are
        // dropped too.
        if (it != fingers_.end() || !box_.OnScreen(screen) || int(fingers_.size()) >= kMaxFingers) return std::nullopt;
        int id = 1;  // the lowest id no finger holds
        auto taken = [&](int candidate) {
            for (const auto& [sdl, ours] : fingers_)
                if (ours == candidate) return true;
            return false;
        };
        while (taken(id)) ++id;
        fingers_[sdlFinger] = id;
        return Pointer(kind, id, screen);
    }
    if (it == fingers_.end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator. Moves and releases are not tested
    // against the screen, so a drag that slides onto the bars is still followed and ended.
    const int id = it->second;
    if (kind == Kind::TouchUp) fingers_.erase(it);
    return Pointer(kind, id, screen);
}

std::optional<DesktopEvent> DesktopInput::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return Of(Kind::Quit);
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetWindowSize(e.window.data1, e.window.data2);
                return Of(Kind::Resized);
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) return Of(Kind::Paused);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) return Of(Kind::Resumed);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Held presses are forgotten without a TouchUp for each, so FocusLost is the only
                // sign the caller gets that they ended. A release arriving later finds nothing
                // held and is dropped.
                fingers_.clear();
                mouseDown_ = false;
                return Of(Kind::FocusLost);
            }
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events under this id; taking them would deliver
            // one touch twice, as finger 0 and as its own finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const Vector2 screen = box_.ToScreen(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseDown_ || !box_.OnScreen(screen)) return std::nullopt;
                mouseDown_ = true;
                return Pointer(Kind::TouchDown, kMouseFinger, screen);
            }
            // A press that began on the bars was never passed on, so its release must not be
            // either, even over the screen.
            if (!mouseDown_) return std::nullopt;
            mouseDown_ = false;
            return Pointer(Kind::TouchUp, kMouseFinger, screen);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
            return Pointer(Kind::TouchMove, kMouseFinger, box_.ToScreen(float(e.motion.x), float(e.motion.y)));
        case SDL_FINGERDOWN: return Finger(Kind::TouchDown, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        case SDL_FINGERMOTION: return Finger(Kind::TouchMove, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        case SDL_FINGERUP: return Finger(Kind::TouchUp, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key gives a single KeyDown, however long it is held.
            if (e.key.repeat) return std::nullopt;
            const KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) return std::nullopt;
            DesktopEvent out;
            out.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            out.key = key;
            return out;
        }
        default: return std::nullopt;
    }
}

}  // namespace kp
