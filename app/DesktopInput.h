// app: SDL's mouse, finger and key events as the game's input: window positions mapped to
// the game's 1280x720 screen (letterbox aware, y up), the left mouse button as finger 0 (as
// on a phone), each SDL finger as a small finger id from 1, keys as engine key codes.
#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/render/SdlLetterbox.h"

union SDL_Event;

namespace kp {

struct DesktopEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        FocusLost,
        Resized,
        Quit,
        Paused,   // minimised: the app goes to the background as on a phone
        Resumed,  // shown again
    };
    Kind kind = Kind::Quit;
    int finger = 0;
    Vector2 position;  // screen pixels, y up
    KeyCode key = KeyCode::None;
};

class DesktopInput {
public:
    static constexpr int kMouseFinger = 0;
    // More fingers than this at once are ignored (SDL ids are never reused as indexes).
    static constexpr int kMaxFingers = 10;

    DesktopInput(int screenWidth = 1280, int screenHeight = 720);

    // The window's size in SDL window coordinates (what mouse events report).
    void SetWindowSize(int width, int height);
    const SdlLetterbox& letterbox() const { return box_; }

    // The game's view of one SDL event; nothing for events the game does not take (hover,
    // presses on the letterbox bars, the mouse SDL synthesises from touches, key repeats).
    std::optional<DesktopEvent> Translate(const SDL_Event& e);

private:
    std::optional<DesktopEvent> Pointer(DesktopEvent::Kind kind, int finger, Vector2 screen);
    std::optional<DesktopEvent> Finger(DesktopEvent::Kind kind, std::int64_t sdlFinger, float nx, float ny);

    SdlLetterbox box_;
    int windowW_, windowH_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> our id, while down
    bool mouseDown_ = false;
};

}  // namespace kp
