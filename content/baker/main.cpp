// kidplay-bake: bakes the game's pictures and sounds from the asset manifest.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/baker/Baker.h"

namespace {

const char kUsage[] =
    "usage: kidplay-bake --manifest FILE --out DIR [--only pictures|sounds] [--jobs N] [--help]\n"
    "  Makes DIR/atlas.png (+ atlas_N.png), DIR/atlas.json, DIR/sounds/<name>.wav and\n"
    "  DIR/sounds.json from the manifest. Does nothing when DIR/stamp matches the manifest.\n"
    "  --jobs N bakes on N threads (default: one per core).\n";

// Requested help goes to stdout with status 0; a bad command line gets the same text on stderr
// with status 1.
int Usage(int status) {
    std::fputs(kUsage, status == 0 ? stdout : stderr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    kp::bake::BakeOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value fails its test below and ends up in the error
        // branch.
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return Usage(0);
        if (arg == "--manifest" && hasValue) {
            options.manifestPath = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.outDir = argv[++i];
        } else if (arg == "--only" && hasValue) {
            std::string what = argv[++i];
            if (what != "pictures" && what != "sounds") return Usage(1);
            // Exactly one of the two is left on, and a repeated --only replaces the earlier
            // choice.
            options.pictures = what == "pictures";
            options.sounds = what == "sounds";
        } else if (arg == "--jobs" && hasValue) {
            const std::string value = argv[++i];
            char* end = nullptr;
            const unsigned long jobs = std::strtoul(value.c_str(), &end, 10);
            // strtoul stops at the first character it cannot use, so "8x" leaves end on the x and
            // is refused. "-1" wraps to a huge number and fails the upper limit. 0 is refused too:
            // the default is had by leaving the option out.
            if (value.empty() || *end != '\0' || jobs < 1 || jobs > 256) return Usage(1);
            options.jobs = unsigned(jobs);
        } else {
            std::fprintf(stderr, "kidplay-bake: unknown or incomplete argument %s\n", arg.c_str());
            return Usage(1);
        }
    }
    // Checked after the loop so that the options may come in any order.
    if (options.manifestPath.empty() || options.outDir.empty()) return Usage(1);
    return kp::bake::Baker::Run(options);
}
