// The SQLite file behind SettingsStore: one table, prepared statements, every change committed at
// once, in write-ahead-log mode with synchronous=NORMAL (a killed process loses nothing).
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kp {

class SqliteSettingsFile {
public:
    using Values = std::map<std::string, SettingsStore::Value, std::less<>>;
    using Changes = SettingsStore::Changes;
    struct OpenResult {
        std::unique_ptr<SqliteSettingsFile> file;  // null when the file cannot be written now
        Values values;                             // what the run starts from, even without a file
        bool complete = false;                     // values holds everything the file held
        std::string problem;                       // why file is null
    };

    // At start: checks the file, reads it and proves with a real write that it takes writes. A
    // corrupt or foreign file is renamed aside (never deleted) and replaced by the last good
    // backup, or a fresh file; one that opens but refuses writes (not for a full disk or a
    // read-only folder) is renamed aside and replaced by a fresh file holding what it held.
    static OpenResult Open(const std::filesystem::path& dbPath, const std::string& vfs);
    // After writing failed during a run: the same, and the file is made to hold `whole`, or, when
    // the run could not read it all (whole null), what it holds with `changes` made to it.
    static OpenResult Reopen(const std::filesystem::path& dbPath, const std::string& vfs, const Values* whole,
                             const Changes& changes);
    ~SqliteSettingsFile();
    SqliteSettingsFile(const SqliteSettingsFile&) = delete;
    SqliteSettingsFile& operator=(const SqliteSettingsFile&) = delete;

    // Each returns false on failure, with the reason in LastError().
    bool Put(std::string_view key, const SettingsStore::Value& value);
    bool Remove(std::string_view key);
    bool RemoveAll();
    // Folds the whole log back and empties it, on this connection (tests, benchmarks).
    bool Checkpoint();
    // Folds back on this connection what no reader needs, so that a later write starts the log
    // over; false (with LastError) on a failure other than another checkpoint running.
    bool FoldBack();
    const std::string& LastError() const { return lastError_; }
    // Pages in the write-ahead log after the last commit.
    int WalPages() const { return walPages_; }

    // Housekeeping on a connection of its own (any thread); each returns a line to log, or "".
    // A passive checkpoint: folds back what no reader needs, never waits for a lock. `complete`
    // tells whether it folded back the whole log, so that a write may now start it over.
    static std::string CheckpointPassive(const std::filesystem::path& dbPath, const std::string& vfs, bool& complete);
    // A write that changes nothing: after a complete checkpoint it starts the log over, and pays
    // the sync of the log's new header that the game's next write would otherwise pay.
    static std::string StartLogOver(const std::filesystem::path& dbPath, const std::string& vfs);
    // SQLite's online backup into dbPath + ".bak", replaced only by a copy that passes its check.
    static std::string Backup(const std::filesystem::path& dbPath, const std::string& vfs);

private:
    explicit SqliteSettingsFile(sqlite3* db);
    using Target = std::function<Values(const Values& read)>;
    static OpenResult Establish(const std::filesystem::path& dbPath, const std::string& vfs, const Target& target,
                                bool mayRestore);
    bool Prepare();
    bool Run(sqlite3_stmt* statement, const char* what);
    bool Fail(const char* what, int code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::string lastError_;
    int walPages_ = 0;
};

}  // namespace kp
