// storage: stored settings (32-bit integers and texts by key, SQLite written through) and JSON records.
//
// Reads come from memory, every change is written through at once. The file's housekeeping runs
// on a thread of its own: the write-ahead log is folded back at scene loads and whenever it
// passes a size, and a backup is taken at scene loads after a change. When writing fails the run
// goes on in memory and the store tries again at each scene load and at the end, so a fault that
// passes costs nothing; a damaged file is set aside and the last good backup takes its place.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class SqliteSettingsFile;
class SettingsUpkeep;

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
    // What a run changed while the file's values could not all be read (a null value: deleted).
    struct Changes {
        bool clearedAll = false;
        std::map<std::string, std::optional<Value>, std::less<>> keys;
    };
    // Called after every Set and DeleteKey (value null for a delete) and for each key DeleteAll removes.
    using Observer = std::function<void(const std::string& key, const Value* valueOrNullForDeleted)>;
    struct OpenOptions {
        // Name of a registered SQLite VFS; empty means the default. Tests use one that fails chosen writes.
        std::string vfs;
        // False runs the housekeeping inside the calls that ask for it (tests that count file operations).
        bool upkeepThread = true;
    };
    // A checkpoint is asked for when the write-ahead log holds this many pages (about 0.5 MB)...
    static constexpr int kCheckpointPages = 128;
    // ...and a write waits for that checkpoint and folds the log back itself past this many (0.9 MB),
    // when writes come faster than the housekeeping thread's checkpoints (which wait for the disk)
    // can catch up: the log never passes 1 MB.
    static constexpr int kMaxWalPages = 224;

    // Opens (or creates) dataDir/settings.db. Never fails: bad storage ends in a store kept in memory.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir, const OpenOptions& options);
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir) {
        return Open(dataDir, OpenOptions());
    }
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
    // At a scene load: writes again what a failed write left in memory, or has the log folded back
    // and, after a change, a backup taken, on the housekeeping thread.
    void Upkeep();
    // Folds the whole write-ahead log back now, on the calling thread (tests, benchmarks).
    void Checkpoint();
    // At the end of a frame: lets the housekeeping that takes a write lock run now.
    void FrameEnded();
    // Waits for the housekeeping asked for so far (tests, benchmarks).
    void FinishUpkeep();
    // Every key with its value, sorted by key.
    std::vector<Entry> All() const;
    void SetObserver(Observer observer);
    // False for an in-memory store and while the file lacks changes the run made.
    bool IsPersistent() const;

private:
    SettingsStore();
    void Put(std::string_view key, Value value);
    void Notify(const std::string& key, const Value* value) const;
    // After a storage step: on failure logs once and goes on in memory until writing works again.
    void CheckWritten(bool ok);
    void FallBackToMemory(const std::string& problem);
    void AfterWrite();
    // Opens the file again with everything the run holds; false while it still cannot be written.
    bool Recover();
    void LogUpkeepNotes();
    void PostCheckpoint();

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path path_;  // empty for a store kept in memory only
    OpenOptions options_;
    std::unique_ptr<SqliteSettingsFile> file_;
    std::unique_ptr<SettingsUpkeep> upkeep_;
    bool unsaved_ = false;  // the file lacks changes of this run
    bool complete_ = true;  // values_ holds all the file held; else changes_ lists this run's changes
    Changes changes_;
    bool changedSinceBackup_ = false;
    bool foldBackLogged_ = false;
    int checkpointAskedAt_ = 0;  // log pages when a checkpoint was last asked for, 0: not since it started over
    Observer observer_;
};

}  // namespace kp
