/*
 * Hands an address to the desktop's handler and logs SDL's error text when that fails.
 */
#include "app/DesktopUrlOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/core/Log.h"

namespace kp {

void DesktopUrlOpener::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Debug::Log(std::string("cannot open the address: ") + SDL_GetError());
}

}  // namespace kp
