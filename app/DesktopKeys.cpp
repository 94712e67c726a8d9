#include "app/DesktopKeys.h"

#include <SDL_keycode.h>

#include <utility>

namespace kp {
namespace {

struct Named {
    KeyCode code;
    const char* name;
    int sdl;
};

// The keys the runner's script language names too, so every recorded key replays there.
const Named kNamed[] = {
    {KeyCode::Escape, "escape", SDLK_ESCAPE},
    {KeyCode::Space, "space", SDLK_SPACE},
    {KeyCode::Return, "return", SDLK_RETURN},
    {KeyCode::UpArrow, "up", SDLK_UP},
    {KeyCode::DownArrow, "down", SDLK_DOWN},
    {KeyCode::RightArrow, "right", SDLK_RIGHT},
    {KeyCode::LeftArrow, "left", SDLK_LEFT},
    // A phone's back key arrives as Escape; so does the desktop's browser-style back key.
    {KeyCode::Escape, "escape", SDLK_AC_BACK},
};

bool Printable(int c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string KeyName(KeyCode code) {
    const int c = static_cast<int>(code);
    if (Printable(c)) return std::string(1, static_cast<char>(c));
    for (const Named& n : kNamed)
        if (n.code == code) return n.name;
    return "none";
}

std::optional<KeyCode> KeyFromName(const std::string& name) {
    if (name.size() == 1 && Printable(name[0])) return static_cast<KeyCode>(name[0]);
    for (const Named& n : kNamed)
        if (name == n.name) return n.code;
    return std::nullopt;
}

KeyCode KeyFromSdl(int sdlKey) {
    if (Printable(sdlKey)) return static_cast<KeyCode>(sdlKey);
    for (const Named& n : kNamed)
        if (n.sdl == sdlKey) return n.code;
    return KeyCode::None;
}

}  // namespace kp
