// storage: stored settings (32-bit integers and texts by key, SQLite written through) and JSON records.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class SqliteSettingsFile;

class SettingsStore {
public:
    enum class Kind { Int, Text };
    struct Value {
        Kind kind = Kind::Int;
        int number = 0;
        std::string text;
        bool operator==(const Value&) const = default;
    };
    struct Entry {
        std::string key;
        Value value;
        bool operator==(const Entry&) const = default;
    };
    // Called after every Set and DeleteKey (value null for a delete) and for each key DeleteAll removes.
    using Observer = std::function<void(const std::string& key, const Value* valueOrNullForDeleted)>;
    struct OpenOptions {
        // Name of a registered SQLite VFS; empty means the default. Tests use one that fails chosen writes.
        std::string vfs;
    };

    // Opens (or creates) dataDir/settings.db. Never fails: bad storage ends in a store kept in memory.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir,
                                               const OpenOptions& options = {});
    static std::unique_ptr<SettingsStore> InMemory();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads come from memory only; a key of the other kind reads as absent.
    int GetInt(std::string_view key, int def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every change is already written through; kept for callers that mark a save point.
    void Save();
    // Folds the write-ahead log into the database; call it off the frame path (scene loads, pause).
    void Checkpoint();
    // Every key with its value, sorted by key.
    std::vector<Entry> All() const;
    void SetObserver(Observer observer);
    // False for an in-memory store and once storage has failed for this run.
    bool IsPersistent() const;

private:
    SettingsStore();
    void Put(std::string_view key, Value value);
    void Notify(const std::string& key, const Value* value) const;
    // On a failed storage step: logs once and keeps the rest of the run in memory.
    void CheckWritten(bool ok);
    void FallBackToMemory(const std::string& problem);

    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<SqliteSettingsFile> file_;
    Observer observer_;
};

}  // namespace kp
