// The SQLite file behind SettingsStore: one table, prepared statements, every change committed at once.
#pragma once
#include <filesystem>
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
    struct OpenResult {
        std::unique_ptr<SqliteSettingsFile> file;  // null when the file cannot be written this run
        Values values;                             // what could be read, even without a file
        std::string problem;                       // why file is null
    };

    // A corrupt or foreign file is renamed aside (never deleted) and a fresh one started.
    static OpenResult Open(const std::filesystem::path& dbPath, const std::string& vfs);
    ~SqliteSettingsFile();
    SqliteSettingsFile(const SqliteSettingsFile&) = delete;
    SqliteSettingsFile& operator=(const SqliteSettingsFile&) = delete;

    // Each returns false on failure, with the reason in LastError().
    bool Put(std::string_view key, const SettingsStore::Value& value);
    bool Remove(std::string_view key);
    bool RemoveAll();
    bool Checkpoint();
    const std::string& LastError() const { return lastError_; }

private:
    explicit SqliteSettingsFile(sqlite3* db);
    bool Prepare();
    bool Run(sqlite3_stmt* statement, const char* what);
    bool Fail(const char* what, int code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::string lastError_;
};

}  // namespace kp
