/*
 * Picks the asset folder by looking for atlas.json in an ordered list of candidates, and
 * separately copies debug log lines to a size-limited file. DesktopLog sits in the log's sink for
 * its whole lifetime and puts the earlier sink back when destroyed.
 */
#include "app/DesktopFiles.h"

#include <cstdio>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace kp {

AssetSearch FindAssets(const std::optional<std::string>& flag,
                       const std::function<std::optional<std::string>(const char*)>& env,
                       const std::filesystem::path& binaryDir, const std::filesystem::path& buildTree) {
    AssetSearch s;
    auto has = [](const std::filesystem::path& dir) {
        std::error_code ec;
        // The error_code overload makes a missing or unreadable path count as not found instead of
        // throwing.
        return std::filesystem::is_regular_file(dir / "atlas.json", ec);
    };
    auto named = [&](const std::filesystem::path& dir) {
        s.tried.push_back(dir);
        if (has(dir)) s.found = dir;
        return true;  // a folder someone named is the answer, found or not
    };
    // An empty flag, like an empty environment value below, counts as not given and lets the
    // search go on.
    if (flag && !flag->empty()) {
        named(*flag);
        return s;
    }
    if (auto v = env("KIDPLAY_ASSETS"); v && !v->empty()) {
        named(*v);
        return s;
    }
    // Normalising is purely textual: /opt/game/bin becomes /opt/game/share/kidplay.
    const std::filesystem::path installed =
        binaryDir.empty() ? std::filesystem::path() : (binaryDir / ".." / "share" / "kidplay").lexically_normal();
    for (const std::filesystem::path& dir : {installed, buildTree}) {
        if (dir.empty()) continue;
        s.tried.push_back(dir);
        if (has(dir)) {
            s.found = dir;
            return s;
        }
    }
    return s;
}

DesktopLog::DesktopLog(const std::filesystem::path& dataDir, bool toTerminal) : toTerminal_(toTerminal) {
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        path_ = dataDir / "kidplay.log";
        out_.open(path_, std::ios::trunc);
        if (!out_) {
            // Goes straight to stderr because the sink is not installed yet. The cleared path_
            // tells callers of file() that there is no log file.
            std::fprintf(stderr, "kidplay: cannot write the log %s; it goes nowhere\n", path_.string().c_str());
            path_.clear();
        }
    }
    // The sink captures this, so the object must stay at one address until the destructor restores
    // previous_.
    previous_ = Debug::SetSink([this](std::string_view line) { Write(line); });
}

DesktopLog::~DesktopLog() { Debug::SetSink(std::move(previous_)); }

void DesktopLog::Write(std::string_view line) {
    std::lock_guard lock(mutex_);  // the atlas reader logs from its own thread
    if (toTerminal_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (!out_ || written_ > kMaxBytes) return;
    // The extra 1 counts the newline. The line that would pass the limit is replaced by the
    // notice, and written_ then stays above kMaxBytes, so later lines stop at the check above and
    // the notice appears once.
    written_ += line.size() + 1;
    if (written_ > kMaxBytes) {
        out_ << "(the log stops here: it reached " << (kMaxBytes >> 20) << " MB)\n";
    } else {
        out_ << line << '\n';
    }
    out_.flush();
}

}  // namespace kp
