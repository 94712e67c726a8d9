/*
 * Reads the arguments from left to right into the options and stops at the first bad one with a
 * message in error. Flags that exclude or need each other are checked after the loop, so their
 * order on the command line does not matter. Options are written as they are read, so after a
 * failure the struct may be partly filled. A help or version flag does not end parsing, and a bad
 * argument after it still fails.
 */
#include "app/DesktopOptions.h"

#include <charconv>
#include <cmath>

namespace kp {

// Nothing ties this text to the parser, so a flag added to ParseDesktopOptions has to be added
// here by hand.
const char* const kDesktopUsage =
    "usage: kidplay [options]\n"
    "  --fullscreen              start full screen (the window is resizable otherwise)\n"
    "  --kiosk                   full screen, the pointer kept in the window, and leaving\n"
    "                            asks the parental gate first (a shared tablet, a classroom)\n"
    "  --data-dir DIR            where stored settings and analytics live\n"
    "  --assets DIR              the baked pictures and sounds (else $KIDPLAY_ASSETS, then\n"
    "                            ../share/kidplay next to the binary, then the build tree)\n"
    "  --seed N                  seed of the game's random numbers\n"
    "  --ads ready|unready|off   the built-in ad network fills and has videos / has nothing /\n"
    "                            answers at once without showing a card\n"
    "  --remote-config ADDRESS   remote configuration (http:// address or a file)\n"
    "  --script FILE             replay a runner script with the window open\n"
    "  --record FILE             write this session as a runner script that replays it\n"
    "  --screenshot FILE --after SECONDS\n"
    "                            run without a window for SECONDS of game time, write a PNG, exit\n"
    "  --skip-launch-wait        run the launch wait through at full speed\n"
    "  --verbose                 the debug log on the terminal too (it always goes to\n"
    "                            kidplay.log in the data folder)\n"
    "  --help, --version\n"
    "Escape is the phone's back key. The left mouse button is a finger.\n";

namespace {

// The whole string must be consumed: "12x" leaves ptr at the x and fails. Empty text and values
// that do not fit T fail through ec, and for an unsigned T so does "-1".
template <class T>
bool Number(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& o, std::string& error) {
    bool afterGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as a flag. "--record --verbose" therefore records to a file named --verbose.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--kiosk") {
            // Kiosk mode implies full screen, so code that only checks fullscreen needs no case
            // for it.
            o.kiosk = o.fullscreen = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            o.assetDir = v;
        } else if (a == "--skip-launch-wait") {
            o.skipLaunchWait = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) return false;
            // The comma operator stores the message and then yields false as the result. The
            // number is parsed into a local, so a bad one leaves o.seed unset.
            if (!Number(v, seed)) return error = "--seed needs a whole number, got " + v, false;
            o.seed = seed;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (v == "ready")
                o.ads = DesktopAds::Ready;
            else if (v == "unready")
                o.ads = DesktopAds::Unready;
            else if (v == "off")
                o.ads = DesktopAds::Off;
            else
                return error = "--ads takes ready, unready or off, got " + v, false;
        } else if (a == "--remote-config") {
            // Plain string options are filled directly; an empty value is the same as leaving the
            // option out in the checks after the loop.
            if (!value(o.remoteConfig)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--after") {
            // Remembered separately because 0 is both a valid value and the default, so o.after
            // alone cannot show that the flag was given.
            afterGiven = true;
            if (!value(v)) return false;
            // from_chars accepts "nan" and "inf" for a double. The isfinite test is needed for
            // nan, which would pass both range comparisons because each is false for it.
            if (!Number(v, o.after) || !std::isfinite(o.after) || o.after < 0 || o.after > 3600)
                return error = "--after needs seconds from 0 to 3600, got " + v, false;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    // Only these pairs are refused; a script together with a screenshot is allowed.
    if (!o.script.empty() && !o.record.empty()) return error = "--script and --record cannot be combined", false;
    if (!o.screenshot.empty() && !o.record.empty())
        return error = "--screenshot and --record cannot be combined", false;
    if (afterGiven && o.screenshot.empty()) return error = "--after belongs to --screenshot", false;
    return true;
}

}  // namespace kp
