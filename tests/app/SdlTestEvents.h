// SDL input events built by hand for the desktop tests.
#pragma once
#include <SDL_events.h>

namespace kp::test {

// Builds SDL events for tests without a real device: each function zero-fills an event, sets its
// type and writes the matching union member, so fields it doesn't set read as zero.
inline SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

inline SDL_Event Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    // Scancode, modifiers and state stay zero, even for a key-down.
    e.key.keysym.sym = key;
    return e;
}

}  // namespace kp::test
