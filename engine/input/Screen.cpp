/*
 * Screen size and dpi live in process-wide variables that change only after a check, so readers
 * get at least 1x1 pixels and a positive, finite dpi. The sleep timeout is stored in the current
 * World instead.
 */
#include "engine/input/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kp {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = Screen::kDefaultDpi;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::Log("Screen: size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return;
    }
    g_width = width;
    g_height = height;
}

float Screen::dpi() { return g_dpi; }

void Screen::SetDpi(float dpi) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; isfinite then catches infinity.
    if (!(dpi > 0.f) || !std::isfinite(dpi)) {
        Debug::Log("Screen: dpi " + std::to_string(dpi) + " refused");
        return;
    }
    g_dpi = dpi;
}

int Screen::sleepTimeout() {
    World* w = World::Current();
    return w ? w->sleepTimeout : 0;
}

void Screen::SetSleepTimeout(int timeout) {
    if (World* w = World::Current()) {
        w->sleepTimeout = timeout;
        return;
    }
    Debug::Log("Screen: sleepTimeout set without a running world");
}

}  // namespace kp
