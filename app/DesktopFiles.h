// app: where the desktop game finds its baked content, and its debug log file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kp {

struct AssetSearch {
    std::optional<std::filesystem::path> found;  // a folder holding atlas.json
    std::vector<std::filesystem::path> tried;    // in the order looked at, for the error message
};

// The flag wins, then $KIDPLAY_ASSETS, then ../share/kidplay next to the binary (an
// installed game), then the build tree's baked folder. A named folder without the content
// is still tried and reported, never silently passed over for another.
AssetSearch FindAssets(const std::optional<std::string>& flag,
                       const std::function<std::optional<std::string>(const char*)>& env,
                       const std::filesystem::path& binaryDir, const std::filesystem::path& buildTree);

// The debug log in the data folder (kidplay.log, started afresh each run, at most a few
// megabytes), and on the terminal when asked. Installs itself as the log's sink.
class DesktopLog {
public:
    static constexpr std::uintmax_t kMaxBytes = 4u << 20;
    DesktopLog(const std::filesystem::path& dataDir, bool toTerminal);
    ~DesktopLog();
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;
    const std::filesystem::path& file() const { return path_; }

private:
    void Write(std::string_view line);

    std::filesystem::path path_;
    std::ofstream out_;
    std::mutex mutex_;
    std::function<void(std::string_view)> previous_;
    std::uintmax_t written_ = 0;
    bool toTerminal_;
};

}  // namespace kp
