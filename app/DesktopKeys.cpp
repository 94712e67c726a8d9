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

const Named kNamed[] = {
    {KeyCode::Backspace, "backspace", SDLK_BACKSPACE}, {KeyCode::Tab, "tab", SDLK_TAB},
    {KeyCode::Return, "return", SDLK_RETURN},          {KeyCode::Escape, "escape", SDLK_ESCAPE},
    {KeyCode::Space, "space", SDLK_SPACE},             {KeyCode::Delete, "delete", SDLK_DELETE},
    {KeyCode::UpArrow, "up", SDLK_UP},                 {KeyCode::DownArrow, "down", SDLK_DOWN},
    {KeyCode::RightArrow, "right", SDLK_RIGHT},        {KeyCode::LeftArrow, "left", SDLK_LEFT},
    {KeyCode::RightShift, "right_shift", SDLK_RSHIFT}, {KeyCode::LeftShift, "left_shift", SDLK_LSHIFT},
    {KeyCode::RightControl, "right_control", SDLK_RCTRL}, {KeyCode::LeftControl, "left_control", SDLK_LCTRL},
    {KeyCode::RightAlt, "right_alt", SDLK_RALT},       {KeyCode::LeftAlt, "left_alt", SDLK_LALT},
    // A phone's back key arrives as Escape; the desktop's browser-style back key does the same.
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
