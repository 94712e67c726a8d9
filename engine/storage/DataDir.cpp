/*
 * Chooses the data folder from the flag, then from a table of environment variables, and last from
 * a fixed name in the current folder. It only builds the path and creates nothing on disk.
 */
#include "engine/storage/DataDir.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace kp {
namespace {

struct Source {
    const char* variable;
    const char* below;  // appended to the variable's folder
    bool absoluteOnly;  // the XDG rules say a relative XDG_DATA_HOME is invalid
};

// Row order is the order of precedence: the first variable with a usable value wins.
constexpr Source kSources[] = {
    {"KIDPLAY_DATA_DIR", "", false},
    {"XDG_DATA_HOME", "kidplay", true},
    {"HOME", ".local/share/kidplay", false},
};

std::optional<std::string> FromProcess(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

std::filesystem::path DataDir::Resolve(std::optional<std::string> flagValue) {
    return Resolve(std::move(flagValue), FromProcess);
}

std::filesystem::path DataDir::Resolve(std::optional<std::string> flagValue, const EnvLookup& env) {
    if (flagValue && !flagValue->empty()) return *flagValue;
    for (const Source& source : kSources) {
        const std::optional<std::string> value = env(source.variable);
        if (!value || value->empty()) continue;
        const std::filesystem::path folder(*value);
        // With XDG_DATA_HOME=data the row is logged and skipped, and HOME decides; the other two
        // rows accept relative folders.
        if (source.absoluteOnly && folder.is_relative()) {
            Debug::Log(std::string("data folder: ignoring relative ") + source.variable + " " + *value);
            continue;
        }
        // An empty suffix is left out because joining an empty path would add a trailing
        // separator.
        return *source.below ? folder / source.below : folder;
    }
    Debug::Log("data folder: HOME is not set; using .kidplay in the current folder");
    return ".kidplay";
}

}  // namespace kp
