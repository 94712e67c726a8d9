// Where the game keeps its files (stored settings, analytics) on the desktop.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kp {

class DataDir {
public:
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
    // The flag wins, then KIDPLAY_DATA_DIR, then $XDG_DATA_HOME/kidplay, then ~/.local/share/kidplay,
    // then .kidplay in the current folder. Empty values count as unset.
    static std::filesystem::path Resolve(std::optional<std::string> flagValue);
    // Same, reading the environment through env (tests pass a table).
    static std::filesystem::path Resolve(std::optional<std::string> flagValue, const EnvLookup& env);
};

}  // namespace kp
