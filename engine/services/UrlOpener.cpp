/*
 * Checks an address before passing it to Launch; a true result does not say that the launch itself
 * worked.
 */
#include "engine/services/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/services/Addresses.h"

namespace kp {

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        Debug::Log("open address: refused \"" + std::string(url) + "\"");
        return false;
    }
    Launch(std::string(url));
    return true;
}

}  // namespace kp
