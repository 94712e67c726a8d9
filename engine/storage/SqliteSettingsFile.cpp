#include "engine/storage/SqliteSettingsFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace kp {
namespace {

namespace fs = std::filesystem;
using Value = SettingsStore::Value;
using Kind = SettingsStore::Kind;
using Values = SqliteSettingsFile::Values;

// WITHOUT ROWID keeps one b-tree keyed by the setting name, so an upsert touches a single tree.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " int_value INTEGER, text_value TEXT) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
    " text_value = excluded.text_value";
constexpr const char* kRemove = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM settings";
// An automatic checkpoint inside a write costs a dropped frame: the store has them done on a thread
// of their own. The size limit trims the log file each time a checkpoint lets it start over.
constexpr const char* kPragmas =
    "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=524288";
// Waits this long for a lock another connection holds (the housekeeping thread's, another program's).
constexpr int kBusyTimeoutMs = 250;
constexpr const char* kBackupSuffix = ".bak";

// The kind column holds these codes.
constexpr int kIntCode = 0;
constexpr int kTextCode = 1;

// Companion files move with the database: a stale write-ahead log would be replayed into a fresh file.
constexpr const char* kCompanions[] = {"-wal", "-shm", ""};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

enum class Verdict { Ok, Unusable, Failed };
struct Attempt {
    Verdict verdict = Verdict::Ok;
    std::string message;
    int code = SQLITE_OK;
};

bool IsUnusable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt Problem(sqlite3* db, int code, const std::string& what, bool unusable = false) {
    const char* reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {unusable || IsUnusable(code) ? Verdict::Unusable : Verdict::Failed, what + " (" + reason + ")", code};
}

// name is a file path, or a "file:" address with SQLITE_OPEN_URI.
Attempt OpenDb(const std::string& name, const std::string& vfs, int flags, DbPtr& db) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, vfs.empty() ? nullptr : vfs.c_str());
    db.reset(raw);
    if (rc != SQLITE_OK) return Problem(raw, rc, "cannot open the file");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return {};
}

// Runs a statement and keeps the first column of its first row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StatementPtr statement(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        out = text ? text : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Attempt Exec(sqlite3* db, const char* sql, const char* what) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Attempt{} : Problem(db, rc, what);
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// A row another program (or an older build) wrote may not fit a 32-bit setting: it reads as absent.
std::optional<Value> RowValue(sqlite3_stmt* row, std::string& problem) {
    const int kind = sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int(row, 1) : -1;
    if (kind == kIntCode) {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (sqlite3_column_type(row, 2) != SQLITE_INTEGER || number < INT_MIN || number > INT_MAX) {
            problem = "integer value missing or outside 32 bits";
            return std::nullopt;
        }
        return Value{Kind::Int, static_cast<int>(number), {}};
    }
    if (kind == kTextCode) {
        if (sqlite3_column_type(row, 3) != SQLITE_TEXT) {
            problem = "text value missing";
            return std::nullopt;
        }
        return Value{Kind::Text, 0, ColumnText(row, 3)};
    }
    problem = "unknown kind";
    return std::nullopt;
}

Attempt LoadRows(sqlite3* db, Values& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
    StatementPtr statement(raw);
    // Our own fixed query only fails to compile on a table of another layout.
    if (rc != SQLITE_OK) return Problem(db, rc, "unexpected table layout", (rc & 0xff) == SQLITE_ERROR);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string key = ColumnText(raw, 0);
        std::string problem;
        if (auto value = RowValue(raw, problem)) {
            values[key] = std::move(*value);
        } else {
            Debug::Log("stored settings: ignoring \"" + key + "\": " + problem);
        }
    }
    return rc == SQLITE_DONE ? Attempt{} : Problem(db, rc, "cannot read the settings");
}

Attempt Configure(sqlite3* db) {
    std::string mode;
    const int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Problem(db, rc, "cannot set the journal mode");
    if (mode != "wal") Debug::Log("stored settings: write-ahead log unavailable, journal mode " + mode);
    return Exec(db, kPragmas, "cannot set the pragmas");
}

Attempt CreateTable(sqlite3* db) { return Exec(db, kSchema, "cannot create the table"); }

// quick_check reports a page it could not read as "unable to get the page. error code=N"; only a
// corruption code there means a damaged file, any other is a failing read that must not set it aside.
bool ReportsReadFailure(const std::string& report) {
    constexpr std::string_view marker = "error code=";
    for (size_t at = report.find(marker); at != std::string::npos; at = report.find(marker, at + 1)) {
        if (!IsUnusable(std::atoi(report.c_str() + at + marker.size()))) return true;
    }
    return false;
}

Attempt QuickCheck(sqlite3* db) {
    std::string report;
    const int rc = QueryText(db, "PRAGMA quick_check", report);
    if (rc != SQLITE_OK) return Problem(db, rc, "cannot check the file");
    if (report == "ok") return {};
    for (char& c : report) c = c == '\n' ? ' ' : c;
    return {ReportsReadFailure(report) ? Verdict::Failed : Verdict::Unusable, "quick_check: " + report};
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

fs::path WithSuffix(const fs::path& db, const std::string& companion, const std::string& suffix) {
    fs::path out = db;
    out += companion;
    out += suffix;
    return out;
}

// ".corrupt-<time>", with a counter when an earlier file of this second is still there.
std::string FreeSuffix(const fs::path& db) {
    const std::string base = ".corrupt-" + Timestamp();
    for (int n = 1;; ++n) {
        std::string suffix = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        for (const char* companion : kCompanions) {
            std::error_code ec;
            taken = taken || fs::exists(WithSuffix(db, companion, suffix), ec);
        }
        if (!taken) return suffix;
    }
}

// Renames the file and its companions; returns the reason on failure.
std::string SetAside(const fs::path& db, fs::path& aside) {
    const std::string suffix = FreeSuffix(db);
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(db, companion, "");
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(db, companion, suffix), ec);
        if (ec) return "cannot rename " + from.filename().string() + ": " + ec.message();
    }
    aside = WithSuffix(db, "", suffix);
    return {};
}

}  // namespace

SqliteSettingsFile::SqliteSettingsFile(sqlite3* db) : db_(db) {
    // Only counts the log's pages; the store decides when a checkpoint runs, and where.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SqliteSettingsFile*>(self)->walPages_ = pages;
            return SQLITE_OK;
        },
        this);
}

SqliteSettingsFile::~SqliteSettingsFile() {
    for (sqlite3_stmt* statement : {upsert_, remove_, removeAll_}) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

namespace {

// Opens, checks, reads and configures the file; values are only filled when every step passed.
// The checks come first so that a file set aside keeps the bytes it had.
Attempt OpenWritable(const fs::path& path, const std::string& vfs, DbPtr& db, Values& values) {
    Attempt attempt = OpenDb(path.string(), vfs, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    Values loaded;
    const std::function<Attempt(sqlite3*)> steps[] = {QuickCheck, CreateTable,
                                                      [&](sqlite3* open) { return LoadRows(open, loaded); }, Configure};
    for (const auto& step : steps) {
        if (attempt.verdict != Verdict::Ok) return attempt;
        attempt = step(db.get());
    }
    if (attempt.verdict == Verdict::Ok) values = std::move(loaded);
    return attempt;
}

// "file:" address of a path, every byte outside the plain set escaped.
std::string ImmutableUri(const fs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return uri + "?immutable=1";
}

// Keeps what a file we cannot write still holds, e.g. in a folder that became read-only. Without
// its -shm file and a folder to create one in, SQLite reads a WAL database only as immutable.
bool ReadOnly(const fs::path& path, const std::string& vfs, Values& values) {
    const std::pair<std::string, int> ways[] = {
        {path.string(), SQLITE_OPEN_READONLY},
        {ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : ways) {
        DbPtr db;
        Values loaded;
        Attempt attempt = OpenDb(name, vfs, flags, db);
        if (attempt.verdict == Verdict::Ok) attempt = LoadRows(db.get(), loaded);
        if (attempt.verdict == Verdict::Ok) {
            values = std::move(loaded);
            return true;
        }
    }
    return false;
}

// A file can open and read well and still refuse every write (a read-only header, a file without
// write permission): only a real write at start tells.
Attempt ProbeWrite(sqlite3* db) {
    std::string version;
    int rc = QueryText(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) {
        const std::string sql = "PRAGMA user_version=" + std::to_string(std::atoi(version.c_str()));
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    return rc == SQLITE_OK ? Attempt{} : Problem(db, rc, "cannot write the file");
}

// Replaces every row by values in one transaction: the file then holds what the run holds.
Attempt ReplaceAll(sqlite3* db, const Values& values) {
    if (Attempt begin = Exec(db, "BEGIN IMMEDIATE", "cannot write the file"); begin.verdict != Verdict::Ok)
        return begin;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_exec(db, kRemoveAll, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kUpsert, -1, &raw, nullptr);
    StatementPtr upsert(raw);
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
        const auto& [key, value] = *it;
        const bool isInt = value.kind == Kind::Int;
        sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(raw, 2, isInt ? kIntCode : kTextCode);
        if (isInt) {
            sqlite3_bind_int(raw, 3, value.number);
            sqlite3_bind_null(raw, 4);
        } else if (value.text.size() > static_cast<std::size_t>(INT_MAX)) {
            rc = SQLITE_TOOBIG;
            break;
        } else {
            sqlite3_bind_null(raw, 3);
            sqlite3_bind_text(raw, 4, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(raw) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        sqlite3_reset(raw);
    }
    upsert.reset();
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    Attempt failed = Problem(db, rc, "cannot write the file");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
}

bool IsFull(const Attempt& attempt) { return (attempt.code & 0xff) == SQLITE_FULL; }

bool FolderWritable(const fs::path& db) { return ::access(db.parent_path().c_str(), W_OK) == 0; }

fs::path BackupPath(const fs::path& db) { return WithSuffix(db, kBackupSuffix, ""); }

// The backup, when it opens, passes its check and reads, copied into place for a damaged file.
bool RestoreBackup(const fs::path& db, const std::string& vfs, std::string& taken) {
    const fs::path backup = BackupPath(db);
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) return false;
    {
        DbPtr check;
        Values rows;
        Attempt attempt = OpenDb(backup.string(), vfs, SQLITE_OPEN_READONLY, check);
        if (attempt.verdict == Verdict::Ok) attempt = QuickCheck(check.get());
        if (attempt.verdict == Verdict::Ok) attempt = LoadRows(check.get(), rows);
        if (attempt.verdict != Verdict::Ok) {
            Debug::Log("stored settings: the backup cannot be used either, " + attempt.message);
            return false;
        }
    }
    const auto when = fs::last_write_time(backup, ec);
    fs::copy_file(backup, db, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    const auto age = std::chrono::duration_cast<std::chrono::minutes>(fs::file_time_type::clock::now() - when);
    taken = std::to_string(age.count()) + " minutes before";
    return true;
}

// The values carried into a new file beside the old one, which then takes its place; the old
// one is set aside. Nothing moves unless the new file was written whole.
Attempt StartFresh(const fs::path& db, const std::string& vfs, const Values& values, fs::path& aside) {
    const fs::path fresh = WithSuffix(db, ".new", "");
    for (const char* companion : kCompanions) {
        std::error_code ec;
        fs::remove(WithSuffix(fresh, companion, ""), ec);
    }
    {
        DbPtr db;
        Values ignored;
        Attempt attempt = OpenWritable(fresh, vfs, db, ignored);
        if (attempt.verdict == Verdict::Ok) attempt = ReplaceAll(db.get(), values);
        if (attempt.verdict != Verdict::Ok) {
            db.reset();
            for (const char* companion : kCompanions) {
                std::error_code ec;
                fs::remove(WithSuffix(fresh, companion, ""), ec);
            }
            return attempt;
        }
    }
    if (std::string why = SetAside(db, aside); !why.empty()) return {Verdict::Failed, why, SQLITE_CANTOPEN};
    std::error_code ec;
    fs::rename(fresh, db, ec);
    if (ec) return {Verdict::Failed, "cannot rename the fresh file: " + ec.message(), SQLITE_CANTOPEN};
    return {};
}

}  // namespace

namespace {
void Apply(const SettingsStore::Changes& changes, Values& values) {
    if (changes.clearedAll) values.clear();
    for (const auto& [key, value] : changes.keys) {
        if (value) {
            values[key] = *value;
        } else if (const auto it = values.find(key); it != values.end()) {
            values.erase(it);
        }
    }
}
}  // namespace

SqliteSettingsFile::OpenResult SqliteSettingsFile::Open(const fs::path& dbPath, const std::string& vfs) {
    return Establish(dbPath, vfs, nullptr, true);
}

SqliteSettingsFile::OpenResult SqliteSettingsFile::Reopen(const fs::path& dbPath, const std::string& vfs,
                                                          const Values* whole, const Changes& changes) {
    if (whole)
        return Establish(
            dbPath, vfs, [whole](const Values&) { return *whole; }, false);
    return Establish(
        dbPath, vfs,
        [&changes](const Values& read) {
            Values merged = read;
            Apply(changes, merged);
            return merged;
        },
        true);
}

// target says what the file must hold given what it held (null: leave it, only prove a write).
SqliteSettingsFile::OpenResult SqliteSettingsFile::Establish(const fs::path& dbPath, const std::string& vfs,
                                                             const Target& target, bool mayRestore) {
    OpenResult result;
    const std::string name = dbPath.filename().string();
    DbPtr db;
    Values loaded;
    Attempt attempt = OpenWritable(dbPath, vfs, db, loaded);
    if (attempt.verdict == Verdict::Unusable) {
        db.reset();
        fs::path aside;
        if (std::string why = SetAside(dbPath, aside); !why.empty()) {
            result.problem = name + " is unusable, " + attempt.message + ", and " + why;
            if (target) result.values = target({});
            return result;
        }
        std::string line = "stored settings: " + name + " is unusable, " + attempt.message + "; moved it to " +
                           aside.filename().string();
        std::string taken;
        if (mayRestore && RestoreBackup(dbPath, vfs, taken)) {
            line += " and restored the backup taken " + taken;
        } else {
            line += " and started a fresh one";
        }
        Debug::Log(line);
        attempt = OpenWritable(dbPath, vfs, db, loaded);
    }
    if (attempt.verdict != Verdict::Ok) {
        result.problem = attempt.message;
        if (!target) {
            Values read;
            result.complete = ReadOnly(dbPath, vfs, read);
            result.values = std::move(read);
        }
        return result;
    }
    result.values = target ? target(loaded) : loaded;
    result.complete = true;
    auto write = [&] { return target ? ReplaceAll(db.get(), result.values) : ProbeWrite(db.get()); };
    attempt = write();
    if (attempt.verdict != Verdict::Ok && !IsFull(attempt) && FolderWritable(dbPath)) {
        // Once more on a new connection: a passing fault must not cost the file its place.
        db.reset();
        Values again;
        attempt = OpenWritable(dbPath, vfs, db, again);
        if (attempt.verdict == Verdict::Ok) attempt = write();
        if (attempt.verdict != Verdict::Ok) {
            db.reset();
            const std::string problem = attempt.message;
            fs::path aside;
            attempt = StartFresh(dbPath, vfs, result.values, aside);
            if (attempt.verdict == Verdict::Ok) {
                Debug::Log("stored settings: " + name + " opens but cannot be written, " + problem + "; moved it to " +
                           aside.filename().string() + " and started a fresh one with the " +
                           std::to_string(result.values.size()) + " values it held");
                attempt = OpenWritable(dbPath, vfs, db, again);
            } else {
                attempt.message = problem;
            }
        }
    }
    if (attempt.verdict != Verdict::Ok) {
        result.problem = attempt.message;
        return result;
    }
    std::unique_ptr<SqliteSettingsFile> file(new SqliteSettingsFile(db.release()));
    if (!file->Prepare()) {
        result.problem = file->LastError();
        return result;
    }
    result.file = std::move(file);
    return result;
}

bool SqliteSettingsFile::Prepare() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kUpsert, &upsert_}, {kRemove, &remove_}, {kRemoveAll, &removeAll_}};
    for (const auto& [sql, slot] : statements) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) return Fail("cannot prepare a statement", rc);
    }
    return true;
}

bool SqliteSettingsFile::Fail(const char* what, int code) {
    lastError_ = std::string(what) + " (" + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)) + ")";
    return false;
}

bool SqliteSettingsFile::Run(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || Fail(what, rc);
}

namespace {
// SQLite takes lengths as int; anything longer cannot be stored.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}
}  // namespace

bool SqliteSettingsFile::Put(std::string_view key, const Value& value) {
    const bool isInt = value.kind == Kind::Int;
    const bool bound =
        BindText(upsert_, 1, key) && sqlite3_bind_int(upsert_, 2, isInt ? kIntCode : kTextCode) == SQLITE_OK &&
        (isInt ? sqlite3_bind_int(upsert_, 3, value.number) : sqlite3_bind_null(upsert_, 3)) == SQLITE_OK &&
        (isInt ? sqlite3_bind_null(upsert_, 4) == SQLITE_OK : BindText(upsert_, 4, value.text));
    if (!bound) {
        sqlite3_clear_bindings(upsert_);
        return Fail("cannot write a setting", SQLITE_TOOBIG);
    }
    return Run(upsert_, "cannot write a setting");
}

bool SqliteSettingsFile::Remove(std::string_view key) {
    if (!BindText(remove_, 1, key)) return Fail("cannot delete a setting", SQLITE_TOOBIG);
    return Run(remove_, "cannot delete a setting");
}

bool SqliteSettingsFile::RemoveAll() { return Run(removeAll_, "cannot delete the settings"); }

bool SqliteSettingsFile::Checkpoint() {
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) walPages_ = 0;
    return rc == SQLITE_OK || Fail("checkpoint failed", rc);
}

bool SqliteSettingsFile::FoldBack() {
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY || Fail("checkpoint failed", rc);
}

std::string SqliteSettingsFile::CheckpointPassive(const fs::path& dbPath, const std::string& vfs, bool& complete) {
    complete = false;
    DbPtr db;
    Attempt attempt = OpenDb(dbPath.string(), vfs, SQLITE_OPEN_READWRITE, db);
    if (attempt.verdict != Verdict::Ok) return "stored settings: checkpoint: " + attempt.message;
    // A connection learns that the file is in WAL mode by reading it; before that it checkpoints nothing.
    std::string version;
    int rc = QueryText(db.get(), "PRAGMA schema_version", version);
    int logged = 0, folded = 0;
    if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    if ((rc & 0xff) == SQLITE_BUSY) return {};
    if (rc != SQLITE_OK) return "stored settings: checkpoint failed (" + std::string(sqlite3_errmsg(db.get())) + ")";
    complete = logged > 0 && folded == logged;
    return {};
}

std::string SqliteSettingsFile::StartLogOver(const fs::path& dbPath, const std::string& vfs) {
    DbPtr db;
    Attempt attempt = OpenDb(dbPath.string(), vfs, SQLITE_OPEN_READWRITE, db);
    // The size limit is a connection's own: the one that starts the log over trims the file.
    if (attempt.verdict == Verdict::Ok) attempt = Exec(db.get(), kPragmas, "cannot set the pragmas");
    if (attempt.verdict == Verdict::Ok) attempt = ProbeWrite(db.get());
    return attempt.verdict == Verdict::Ok ? std::string() : "stored settings: " + attempt.message;
}

std::string SqliteSettingsFile::Backup(const fs::path& dbPath, const std::string& vfs) {
    const fs::path backup = BackupPath(dbPath);
    const fs::path fresh = WithSuffix(backup, ".new", "");
    std::error_code ec;
    fs::remove(fresh, ec);
    DbPtr source, target;
    Attempt attempt = OpenDb(dbPath.string(), vfs, SQLITE_OPEN_READONLY, source);
    if (attempt.verdict == Verdict::Ok)
        attempt = OpenDb(fresh.string(), vfs, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, target);
    if (attempt.verdict == Verdict::Ok) {
        sqlite3_backup* copy = sqlite3_backup_init(target.get(), "main", source.get(), "main");
        int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(target.get());
        if (copy) sqlite3_backup_finish(copy);
        attempt = rc == SQLITE_DONE ? Attempt{} : Problem(nullptr, rc, "cannot copy the file");
    }
    // A rollback journal: the backup is one file that reads without companions.
    if (attempt.verdict == Verdict::Ok) {
        std::string mode;
        const int rc = QueryText(target.get(), "PRAGMA journal_mode=DELETE", mode);
        attempt = rc == SQLITE_OK ? QuickCheck(target.get()) : Problem(target.get(), rc, "cannot finish the copy");
    }
    source.reset();
    target.reset();
    if (attempt.verdict == Verdict::Ok) fs::rename(fresh, backup, ec);
    if (attempt.verdict != Verdict::Ok || ec) {
        fs::remove(fresh, ec);
        // The last good backup stays as it was.
        return "stored settings: no backup taken, " + (attempt.message.empty() ? ec.message() : attempt.message);
    }
    return {};
}

}  // namespace kp
