// storage: the game's own files (the album's drawings): whole files under plain names, in the
// data folder on the desktop or in memory when the app has none.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class FileStore {
public:
    virtual ~FileStore() = default;
    // The whole file or nothing: a failed write (a full disk) leaves an older file as it was.
    virtual bool Write(const std::string& name, std::string_view bytes) = 0;
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    // The files of `folder` ("drawings"), as full names ("drawings/a.png"), sorted.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
    virtual bool Remove(const std::string& name) = 0;
};

// Files under a folder of the disk; a file is written beside its place and then renamed in.
class FolderFileStore final : public FileStore {
public:
    explicit FolderFileStore(std::filesystem::path root) : root_(std::move(root)) {}
    bool Write(const std::string& name, std::string_view bytes) override;
    std::optional<std::string> Read(const std::string& name) const override;
    std::vector<std::string> List(const std::string& folder) const override;
    bool Remove(const std::string& name) override;

private:
    std::filesystem::path root_;
};

// Files kept for one process; `capacity` bytes in all (0: no limit) stand in for a disk.
class MemoryFileStore final : public FileStore {
public:
    std::size_t capacity = 0;

    bool Write(const std::string& name, std::string_view bytes) override;
    std::optional<std::string> Read(const std::string& name) const override;
    std::vector<std::string> List(const std::string& folder) const override;
    bool Remove(const std::string& name) override;
    std::size_t usedBytes() const;

private:
    std::map<std::string, std::string> files_;
};

// What game code calls: names are checked here, before any store sees them, and every
// failure is a log line and a false or empty answer.
class UserFiles {
public:
    // Larger files are neither written nor read (a damaged file cannot take all memory).
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

    // "folder/file.png" or "file.png": parts of letters, digits, '_', '-' and '.', none
    // starting with '.', at most 100 characters: nothing a name can do reaches outside.
    static bool ValidName(std::string_view name);

    // The store stays owned by the caller; null goes back to a fresh in-memory store.
    static void Install(FileStore* store);
    static FileStore& Current();

    static bool Write(const std::string& name, std::string_view bytes);
    static std::optional<std::string> Read(const std::string& name);
    static std::vector<std::string> List(const std::string& folder);
    static bool Remove(const std::string& name);

    // Hears every write and removal with its outcome (the scenario runner's trace).
    using Observer = std::function<void(std::string_view op, const std::string& name, bool ok)>;
    static void SetObserver(Observer observer);
};

}  // namespace kp
