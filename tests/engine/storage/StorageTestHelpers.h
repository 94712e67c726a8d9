// Small helpers for the storage tests: a temporary folder per test and a capture of the debug log.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace kp {

// googletest finds this through argument-dependent lookup, so it belongs in the namespace of the
// type it prints and not in kp::test.
inline void PrintTo(const SettingsStore::Entry& entry, std::ostream* out) {
    *out << entry.key << "=";
    // Text is put in quotes and a number is not, so a failure message tells the number 5 (key=5)
    // from the text "5" (key='5').
    if (entry.value.kind == SettingsStore::Kind::Int) {
        *out << entry.value.number;
    } else {
        *out << "'" << entry.value.text << "'";
    }
}

}  // namespace kp

namespace kp::test {

class TempDir {
public:
    TempDir() {
        // mkdtemp needs a writable buffer that ends in six X characters and writes the real name
        // over them in place.
        std::string pattern = (std::filesystem::temp_directory_path() / "kp_storage_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // A test may have made the folder read-only; give it back before removing it.
        std::error_code ec;
        // This comes before the walk below because a folder without read and search permission
        // cannot be listed.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        // Removing an entry needs write permission on the folder that holds it, which is why
        // nested entries were opened up first.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Takes over the debug log's sink for its lifetime and gives the old one back, so captures that
// overlap must end in reverse order of creation.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, which is why copying is deleted. Lines are copied
        // because a string_view does not own its text.
        previous_ = Debug::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { Debug::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Counts lines, not occurrences: a line that holds part twice adds one.
    int Count(std::string_view part) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    Debug::Sink previous_;
    std::vector<std::string> lines_;
};

// Binary mode keeps line endings and zero bytes as they are. A file that cannot be opened reads as
// an empty string, just like an empty file.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in folder whose names contain part.
inline std::vector<std::filesystem::path> FilesContaining(const std::filesystem::path& folder, std::string_view part) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting keeps comparisons stable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace kp::test
