// app: the desktop game's command line.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopSession.h"

namespace kp {

struct DesktopOptions {
    bool help = false, version = false;
    bool fullscreen = false;
    // Full screen, the pointer kept inside, and leaving asks the parental gate first.
    bool kiosk = false;
    // The debug log to the terminal too (it always goes to kidplay.log in the data folder).
    bool verbose = false;
    // Where the baked pictures and sounds are (else KIDPLAY_ASSETS, next to the binary, the build tree).
    std::optional<std::string> assetDir;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;  // none: a fresh one each start
    DesktopAds ads = DesktopAds::Ready;
    std::string remoteConfig;
    std::string script, record, screenshot;
    double after = 0;  // seconds of game time before the screenshot
    bool skipLaunchWait = false;
};

extern const char* const kDesktopUsage;

// False with `error` set for an unknown flag, a missing value or a bad number.
bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);

}  // namespace kp
