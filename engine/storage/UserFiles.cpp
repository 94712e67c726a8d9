/*
 * Keeps named files in a folder on disk or in memory, behind static calls that check names and
 * sizes before a store sees them. Each call goes through Current(), which is the installed store
 * or, while none is installed, an in-memory fallback. Writes and removals that reach the store
 * then report their outcome to the observer. The stores shown here do not check the names given to
 * their own methods, so they rely on the facade for that.
 */
#include "engine/storage/UserFiles.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace kp {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameLength = 100;
constexpr std::string_view kPartSuffix = ".part";

FileStore* g_installed = nullptr;

// Returns the owning pointer by reference so that Install can swap in a fresh store.
std::unique_ptr<FileStore>& Fallback() {
    static std::unique_ptr<FileStore> store = std::make_unique<MemoryFileStore>();
    return store;
}

UserFiles::Observer& TheObserver() {
    static UserFiles::Observer observer;
    return observer;
}

// The test is needed because calling an empty std::function throws.
void Tell(std::string_view op, const std::string& name, bool ok) {
    if (TheObserver()) TheObserver()(op, name, ok);
}

// Refusing a leading dot rules out "." and "..", and the allowed characters include no slash,
// backslash or colon, so a part always names something directly inside its folder.
bool ValidPart(std::string_view part) {
    if (part.empty() || part.front() == '.') return false;
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

// ---- the folder

bool FolderFileStore::Write(const std::string& name, std::string_view bytes) {
    const fs::path target = root_ / name;
    // The bytes go to a neighbour of the target first, so the old copy stays whole until the
    // rename replaces it. Being in the same folder keeps the rename within one directory.
    const fs::path part = target.string() + std::string(kPartSuffix);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        Debug::Log("files: cannot make the folder for " + name + " (" + ec.message() + ")");
        return false;
    }
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            ok = out.good();
        }
        // Closing can still fail to hand over buffered bytes, so the result is checked again, and
        // the stream is closed before the rename.
        out.close();
        ok = ok && !out.fail();
    }
    if (ok) {
        fs::rename(part, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(part, ec);
        Debug::Log("files: writing " + name + " failed; an older copy is kept as it was");
    }
    return ok;
}

std::optional<std::string> FolderFileStore::Read(const std::string& name) const {
    const fs::path file = root_ / name;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > UserFiles::kMaxFileBytes) {
        Debug::Log("files: " + name + " is larger than a drawing can be; not read");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives nothing, rather than a text padded with
    // zero bytes.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
    return bytes;
}

std::vector<std::string> FolderFileStore::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec, so the loop never starts and the list is empty.
    for (fs::directory_iterator it(root_ / folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!it->is_regular_file(ec) || EndsWith(file, kPartSuffix)) continue;
        const std::string name = folder.empty() ? file : folder + "/" + file;
        // Files that others put in the folder under names the facade would refuse are left out, so
        // a listed name can be passed to Read.
        if (UserFiles::ValidName(name)) names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool FolderFileStore::Remove(const std::string& name) {
    std::error_code ec;
    // Removing a file that does not exist is no error to the library but returns false, as in the
    // memory store.
    return fs::remove(root_ / name, ec) && !ec;
}

// ---- memory

std::size_t MemoryFileStore::usedBytes() const {
    std::size_t used = 0;
    for (const auto& [name, bytes] : files_) used += bytes.size();
    return used;
}

bool MemoryFileStore::Write(const std::string& name, std::string_view bytes) {
    // A capacity of 0 means no limit.
    if (capacity > 0) {
        const auto old = files_.find(name);
        // The copy being replaced does not count against the room. With capacity 100, 90 bytes
        // used and an old copy of 30, the others take 60, so 40 new bytes fit and 41 do not.
        const std::size_t others = usedBytes() - (old == files_.end() ? 0 : old->second.size());
        if (others + bytes.size() > capacity) {
            Debug::Log("files: no room for " + name + "; an older copy is kept as it was");
            return false;
        }
    }
    files_[name] = std::string(bytes);
    return true;
}

std::optional<std::string> MemoryFileStore::Read(const std::string& name) const {
    const auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemoryFileStore::List(const std::string& folder) const {
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    std::vector<std::string> names;
    // Only direct children match: for folder "a", "a/x" is listed but "a/b/x" is not, and an empty
    // folder lists the names without a slash.
    for (const auto& [name, bytes] : files_)
        if (name.compare(0, prefix.size(), prefix) == 0 && name.find('/', prefix.size()) == std::string::npos)
            names.push_back(name);
    return names;
}

bool MemoryFileStore::Remove(const std::string& name) { return files_.erase(name) > 0; }

// ---- the facade

bool UserFiles::ValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return ValidPart(name);
    // Only the first slash splits the name, so "a/b/c" leaves "b/c" as the file, which ValidPart
    // refuses. Names are therefore at most one folder deep.
    const std::string_view folder = name.substr(0, slash), file = name.substr(slash + 1);
    return ValidPart(folder) && ValidPart(file);
}

// Only the pointer is kept, so the caller must keep the store alive while it is installed. Passing
// null also discards whatever the fallback held.
void UserFiles::Install(FileStore* store) {
    g_installed = store;
    if (!store) Fallback() = std::make_unique<MemoryFileStore>();
}

FileStore& UserFiles::Current() { return g_installed ? *g_installed : *Fallback(); }

void UserFiles::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

bool UserFiles::Write(const std::string& name, std::string_view bytes) {
    bool ok = false;
    if (!ValidName(name)) {
        Debug::Log("files: refused the file name \"" + name + "\"");
    } else if (bytes.size() > kMaxFileBytes) {
        Debug::Log("files: " + name + " is too large to write");
    } else {
        ok = Current().Write(name, bytes);
    }
    // Refused names and sizes are reported as failures too.
    Tell("write", name, ok);
    return ok;
}

std::optional<std::string> UserFiles::Read(const std::string& name) {
    if (!ValidName(name)) {
        Debug::Log("files: refused the file name \"" + name + "\"");
        return std::nullopt;
    }
    std::optional<std::string> bytes = Current().Read(name);
    // Applies the limit to any installed store, whether or not it checks sizes itself.
    if (bytes && bytes->size() > kMaxFileBytes) return std::nullopt;
    return bytes;
}

std::vector<std::string> UserFiles::List(const std::string& folder) {
    // An empty folder means the top level, so it skips the check that would refuse it.
    if (!folder.empty() && !ValidPart(folder)) {
        Debug::Log("files: refused the folder name \"" + folder + "\"");
        return {};
    }
    return Current().List(folder);
}

bool UserFiles::Remove(const std::string& name) {
    if (!ValidName(name)) {
        Debug::Log("files: refused the file name \"" + name + "\"");
        return false;
    }
    const bool ok = Current().Remove(name);
    Tell("remove", name, ok);
    return ok;
}

}  // namespace kp
