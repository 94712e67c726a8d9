/*
 * Checks the settings store against real files in a temporary folder: values outlive closing and a
 * crash, kinds and defaults read the same in memory and from disk, and play goes on when the file
 * is damaged, locked or cannot be written. The fixture opens stores on its folder, looks at the
 * same file through SQLite connections of its own and captures the log, so a test can compare what
 * the store says, what the file holds and what was reported. Many tests close one store by ending
 * its scope before they open the next, and they rely on that order.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "tests/engine/storage/StorageTestHelpers.h"

namespace kp {
namespace {

namespace fs = std::filesystem;
using test::FilesContaining;
using test::LogCapture;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;

// Part of the line logged when the store stops using its file. Tests count it to show that this
// happened once or not at all.
constexpr const char* kMemoryNote = "keeping values in memory";

// The members are public because the functions in kCorruptCases get the fixture as an argument and
// use its helpers from outside the class.
class SettingsStoreTest : public ::testing::Test {
public:
    std::unique_ptr<SettingsStore> OpenStore() { return SettingsStore::Open(dir.Path()); }
    fs::path DbPath() const { return dir.Path() / "settings.db"; }
    // Runs one statement on the file with a connection of its own.
    void RawExec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Gives no value if the file or its table cannot be read, which keeps that apart from a count
    // of 0. The file is opened read-only, so a missing one is not created. The condition is pasted
    // into the SQL as it stands; "1" is true for every row and counts them all.
    std::optional<long long> RawCount(const std::string& where) {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        std::optional<long long> count;
        sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        const std::string sql = "SELECT count(*) FROM settings WHERE " + where;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int64(statement, 0);
        }
        // The statement must go first, since sqlite3_close refuses while one is still open. Both
        // calls accept null, so this also covers a failed step above.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    TempDir dir;
    LogCapture log;
};

TEST_F(SettingsStoreTest, ValuesSurviveClosingAndReopening) {
    // If keys were pasted into the SQL instead of bound, this one would end the statement early
    // and drop the table.
    const std::string hostileKey = "x'); DROP TABLE settings; --";
    // The length keeps what follows the embedded nul: 3 letters, the nul, 7 bytes for the word and
    // its space, and 4 for the emoji make 15. Without it the string would end after 3.
    const std::string binaryText("nul\0inside \xF0\x9F\xA6\x84", 15);
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("Tutorial", 1);
        store->SetInt("max", INT_MAX);
        store->SetInt("min", INT_MIN);
        store->SetString("empty", "");
        store->SetString("binary", binaryText);
        store->SetString(hostileKey, "still here");
        store->SetInt("gone", 5);
        store->DeleteKey("gone");
    }
    auto store = OpenStore();
    // Entries come back in byte order of their keys, so Tutorial, with its capital letter, stands
    // before binary.
    const std::vector<SettingsStore::Entry> expected = {
        {"Tutorial", {Kind::Int, 1, {}}},  {"binary", {Kind::Text, 0, binaryText}},
        {"empty", {Kind::Text, 0, ""}},    {"max", {Kind::Int, INT_MAX, {}}},
        {"min", {Kind::Int, INT_MIN, {}}}, {hostileKey, {Kind::Text, 0, "still here"}},
    };
    EXPECT_EQ(store->All(), expected);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(log.Lines().size(), 0u);
}

// The store stays open while RawCount reads through another connection, so each change must be
// committed by the time its call returns, without a Save.
TEST_F(SettingsStoreTest, EverySetIsInTheFileAtOnce) {
    auto store = OpenStore();
    store->SetInt("count_rate", 3);
    store->SetString("time_start", "12:00");
    EXPECT_EQ(RawCount("key = 'count_rate' AND int_value = 3"), 1);
    EXPECT_EQ(RawCount("key = 'time_start' AND text_value = '12:00'"), 1);
    store->DeleteKey("count_rate");
    EXPECT_EQ(RawCount("key = 'count_rate'"), 0);
    store->DeleteAll();
    EXPECT_EQ(RawCount("1"), 0);
}

// The child ends without destructors or a checkpoint, as a crash would.
TEST_F(SettingsStoreTest, ACrashLosesNothingThatWasSet) {
    // The block runs in a child process, and all that the parent sees of it is the folder and the
    // exit code.
    EXPECT_EXIT(
        {
            auto store = OpenStore();
            store->SetInt("Key_Apple", 12);
            store->SetString("Key_StyleUnicorn", "1/2/3");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Key_Apple"), 12);
    EXPECT_EQ(store->GetString("Key_StyleUnicorn"), "1/2/3");
}

// change starts from an empty store and touches only the key k. Reading a key as the wrong kind
// gives the caller's default: an int 5 reads as "def" through GetString, and a text reads as 7
// through GetInt.
struct KindCase {
    const char* name;
    std::function<void(SettingsStore&)> change;
    bool has;
    int intRead;             // GetInt("k", 7)
    std::string stringRead;  // GetString("k", "def")
};

const KindCase kKindCases[] = {
    {"absent", [](SettingsStore&) {}, false, 7, "def"},
    {"int", [](SettingsStore& s) { s.SetInt("k", 5); }, true, 5, "def"},
    {"text", [](SettingsStore& s) { s.SetString("k", "x"); }, true, 7, "x"},
    {"text replaces int",
     [](SettingsStore& s) {
         s.SetInt("k", 5);
         s.SetString("k", "x");
     },
     true, 7, "x"},
    {"int replaces text",
     [](SettingsStore& s) {
         s.SetString("k", "x");
         s.SetInt("k", 5);
     },
     true, 5, "def"},
    {"zero is stored", [](SettingsStore& s) { s.SetInt("k", 0); }, true, 0, "def"},
    {"deleted",
     [](SettingsStore& s) {
         s.SetInt("k", 5);
         s.DeleteKey("k");
     },
     false, 7, "def"},
    {"all deleted",
     [](SettingsStore& s) {
         s.SetString("k", "x");
         s.DeleteAll();
     },
     false, 7, "def"},
};

void ExpectKind(const SettingsStore& store, const KindCase& c) {
    EXPECT_EQ(store.HasKey("k"), c.has);
    EXPECT_EQ(store.GetInt("k", 7), c.intRead);
    EXPECT_EQ(store.GetString("k", "def"), c.stringRead);
}

TEST_F(SettingsStoreTest, KindsAndDefaultsInMemoryAndAfterReopening) {
    // With no default given, an absent key reads as 0 or as an empty string.
    EXPECT_EQ(SettingsStore::InMemory()->GetInt("absent"), 0);
    EXPECT_EQ(SettingsStore::InMemory()->GetString("absent"), "");
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        auto memory = SettingsStore::InMemory();
        c.change(*memory);
        ExpectKind(*memory, c);
        TempDir caseDir;
        // The temporary store closes at the end of this statement, so the next line reads what the
        // file kept. Each case has its own folder, so k is absent at the start.
        c.change(*SettingsStore::Open(caseDir.Path()));
        ExpectKind(*SettingsStore::Open(caseDir.Path()), c);
    }
}

TEST_F(SettingsStoreTest, ObserverHearsEveryWriteAfterTheChange) {
    auto store = SettingsStore::InMemory();
    store->SetInt("b", 1);
    store->SetInt("c", 2);
    std::vector<std::string> trace;
    // A null value means that the key was deleted.
    store->SetObserver([&](const std::string& key, const Value* value) {
        std::string line = key + "=";
        if (!value)
            line += "deleted";
        else if (value->kind == Kind::Int)
            line += std::to_string(value->number);
        else
            line += "'" + value->text + "'";
        // The store already holds the change when the observer hears it.
        EXPECT_EQ(store->HasKey(key), value != nullptr);
        trace.push_back(line);
    });
    store->SetInt("a", 1);
    store->SetInt("a", 1);
    store->SetString("a", "x");
    store->DeleteKey("a");
    store->DeleteAll();
    // Setting a to 1 twice is reported twice, even though the second call changes nothing.
    // DeleteAll reports each key that is left, b and then c.
    EXPECT_EQ(trace, (std::vector<std::string>{"a=1", "a=1", "a='x'", "a=deleted", "b=deleted", "c=deleted"}));

    // An observer may remove itself and change the store while it is being called.
    store->SetObserver([&](const std::string& key, const Value*) {
        // Done first, so the deletion on the next line is not reported back to this same function.
        store->SetObserver(nullptr);
        store->DeleteKey(key);
    });
    store->SetInt("d", 4);
    EXPECT_FALSE(store->HasKey("d"));
}

constexpr std::string_view kGarbage = "these bytes are not a database, just a child's drawing ";

// spoil gets an empty folder and must leave a settings.db that the store cannot use.
struct CorruptCase {
    const char* name;
    std::function<void(SettingsStoreTest&)> spoil;
};

// Appends whole pieces until the size is reached, then cuts to exactly that many bytes. The piece
// must not be empty, or the loop would never end.
std::string Repeat(std::string_view piece, size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += piece;
    out.resize(bytes);
    return out;
}

const CorruptCase kCorruptCases[] = {
    {"garbage bytes", [](SettingsStoreTest& t) { WriteBytes(t.DbPath(), Repeat(kGarbage, 8192)); }},
    {"header then garbage",
     [](SettingsStoreTest& t) {
         // A SQLite 3 file begins with these 16 bytes, the last of them a nul, hence the explicit
         // length. The file passes a look at its first bytes and fails further in; 16 + 8176 gives
         // the same 8192 bytes as the case above.
         WriteBytes(t.DbPath(), std::string("SQLite format 3\0", 16) + Repeat(kGarbage, 8176));
     }},
    {"damaged page",
     [](SettingsStoreTest& t) {
         {
             // The rows hold 200 times 100 letters, over 20000 bytes, so the file has pages beyond
             // the one to be spoiled. The inner scope closes the store, which folds the log into
             // settings.db before its bytes are read.
             auto store = t.OpenStore();
             for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), Repeat("v", 100));
         }
         std::string bytes = ReadBytes(t.DbPath());
         ASSERT_GT(bytes.size(), 8192u);
         // Replaces bytes 4096 to 8191 and keeps the size, so the header at the start is still
         // valid and the damage lies inside the table data.
         bytes.replace(4096, 4096, Repeat(kGarbage, 4096));
         WriteBytes(t.DbPath(), bytes);
     }},
    {"foreign table",
     [](SettingsStoreTest& t) { t.RawExec("CREATE TABLE settings(a, b); INSERT INTO settings VALUES(1, 2)"); }},
};

TEST_F(SettingsStoreTest, CorruptFileIsSetAsideAndPlayGoesOnWithDefaults) {
    for (const CorruptCase& c : kCorruptCases) {
        SCOPED_TRACE(c.name);
        // Removes the copy set aside by the case before, so that each case can expect exactly one.
        for (const auto& file : fs::directory_iterator(dir.Path())) fs::remove(file.path());
        c.spoil(*this);
        const std::string spoiled = ReadBytes(DbPath());
        // The captured log runs on through all the cases, so each one compares with the count from
        // before its own opening.
        const int logged = log.Count("moved it to settings.db.corrupt-");
        {
            auto store = OpenStore();
            EXPECT_TRUE(store->IsPersistent());
            EXPECT_EQ(store->GetInt("key0", 7), 7);
            EXPECT_EQ(store->All().size(), 0u);
            store->SetInt("Tutorial", 1);
        }
        EXPECT_EQ(log.Count("moved it to settings.db.corrupt-"), logged + 1);
        const auto aside = FilesContaining(dir.Path(), "settings.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy must match byte for byte: the damaged file is moved as it was found, not
        // repaired or cut first.
        EXPECT_EQ(ReadBytes(aside[0]), spoiled);
        EXPECT_EQ(OpenStore()->GetInt("Tutorial"), 1);
    }
    EXPECT_EQ(log.Count(kMemoryNote), 0);
}

TEST_F(SettingsStoreTest, SetAsideNeverOverwritesAnEarlierCopy) {
    for (int round = 0; round < 3; ++round) {
        // Each round's file is one byte longer than the last, so the three copies can be told
        // apart by size, whatever they are named.
        WriteBytes(DbPath(), Repeat(kGarbage, 100 + round));
        OpenStore()->SetInt("round", round);
    }
    const auto aside = FilesContaining(dir.Path(), "settings.db.corrupt-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<size_t> sizes;
    for (const auto& file : aside) sizes.push_back(fs::file_size(file));
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{100, 101, 102}));
}

TEST_F(SettingsStoreTest, RowsThatDoNotFitReadAsAbsent) {
    OpenStore()->SetInt("good", 1);
    // 1099511627776 is 2 to the power of 40 and -2147483649 is one below INT_MIN: both fit
    // SQLite's 64-bit integers but not an int. The other rows have no value for their kind, a text
    // in the int column, or a kind the store does not know. That makes six rows, each logged once.
    RawExec(
        "INSERT INTO settings VALUES('too_big', 0, 1099511627776, NULL), ('too_small', 0, -2147483649, NULL),"
        " ('no_int', 0, NULL, NULL), ('int_as_text', 0, 'abc', NULL), ('no_text', 1, NULL, NULL),"
        " ('unknown_kind', 7, 1, 'x')");
    auto store = OpenStore();
    EXPECT_EQ(store->All(), (std::vector<SettingsStore::Entry>{{"good", {Kind::Int, 1, {}}}}));
    EXPECT_EQ(log.Count("stored settings: ignoring"), 6);
    // Writing a key again replaces its bad row.
    store->SetInt("too_big", 2);
    EXPECT_EQ(RawCount("key = 'too_big' AND int_value = 2"), 1);
}

// Checkpoints run on the housekeeping thread; run inline here, the log must still never pass its
// limit, however long play writes.
TEST_F(SettingsStoreTest, TheLogIsFoldedBackBeforeItPassesItsLimit) {
    auto store = SettingsStore::Open(dir.Path(), {"", false});
    const fs::path wal = dir.Path() / "settings.db-wal";
    std::uintmax_t largest = 0;
    // Each set is a commit that adds at least one whole page to the log. With pages of 4096 bytes,
    // 1500 of them come to about 6 MB, so staying under 1 MiB is only possible if the log is
    // folded back along the way.
    for (int i = 0; i < 1500; ++i) {
        store->SetInt("count", i);
        largest = std::max(largest, fs::file_size(wal));
    }
    EXPECT_LT(largest, 1u << 20);
    EXPECT_GT(largest, 0u);
    store->Checkpoint();
    // The checkpoint must also cut the log to zero length, not just copy its pages into the
    // database.
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(store->GetInt("count"), 1499);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(log.Lines().size(), 0u);
}

// Byte 18 of the header is the file format's write version: past 2, SQLite opens the file read-only.
TEST_F(SettingsStoreTest, AFileThatOpensButRefusesWritesIsReplacedByAFreshOneWithItsValues) {
    {
        auto store = OpenStore();
        store->SetString("unlock_minigame", R"({"unlock":[true,true]})");
        store->SetInt("count_rate", 4);
    }
    std::string bytes = ReadBytes(DbPath());
    bytes[18] = 3;
    WriteBytes(DbPath(), bytes);
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("count_rate"), 4);
        store->SetInt("Tutorial", 1);
    }
    EXPECT_EQ(log.Count("opens but cannot be written"), 1);
    // The file that refused writes is kept beside the new one, not deleted.
    EXPECT_EQ(FilesContaining(dir.Path(), "settings.db.corrupt-").size(), 1u);
    // Opened once more to show that the old values were written into the fresh file and not just
    // held by the store above.
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("unlock_minigame"), R"({"unlock":[true,true]})");
    EXPECT_EQ(store->GetInt("count_rate"), 4);
    EXPECT_EQ(store->GetInt("Tutorial"), 1);
    EXPECT_EQ(log.Count(kMemoryNote), 0);
}

// Another connection's write lock (a checkpoint, a second program) is waited for, not a lost write.
TEST_F(SettingsStoreTest, AWriteWaitsForALockHeldForAMoment) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the open transaction holds it until the
    // thread commits 50 milliseconds later. The SetInt below falls into that time and must wait.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO settings VALUES('b', 0, 2, NULL)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    store->SetInt("a", 2);
    // The thread uses this connection for its COMMIT, so it has to end before the connection is
    // closed.
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(log.Count(kMemoryNote), 0);
    EXPECT_EQ(RawCount("key = 'a' AND int_value = 2"), 1);
}

TEST_F(SettingsStoreTest, ADamagedFileIsReplacedByTheLastGoodBackup) {
    {
        auto store = OpenStore();
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), Repeat("v", 100));
        store->SetString("unlock_minigame", R"({"unlock":[true,true,true]})");
        store->Upkeep();  // a scene load after the change
        // Waits until the backup is complete. Otherwise the next value might still get into it,
        // and the check that only the backup's values return would depend on timing.
        store->FinishUpkeep();
        store->SetInt("after_the_backup", 1);
    }
    ASSERT_TRUE(fs::exists(dir.Path() / "settings.db.bak"));
    std::string bytes = ReadBytes(DbPath());
    // Spoils the second 4096 bytes of the database file only; the backup beside it stays whole.
    bytes.replace(4096, 4096, Repeat(kGarbage, 4096));
    WriteBytes(DbPath(), bytes);
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetString("unlock_minigame"), R"({"unlock":[true,true,true]})");
        EXPECT_EQ(store->GetString("key199"), Repeat("v", 100));
        EXPECT_FALSE(store->HasKey("after_the_backup")) << "only what the backup held";
        store->SetInt("Tutorial", 1);
    }
    EXPECT_EQ(log.Count("restored the backup taken"), 1);
    EXPECT_EQ(FilesContaining(dir.Path(), "settings.db.corrupt-").size(), 1u);
    EXPECT_EQ(OpenStore()->GetInt("Tutorial"), 1);
}

TEST_F(SettingsStoreTest, FolderThatCannotBeCreatedKeepsValuesInMemory) {
    // A plain file in the middle of the path makes creating the folder fail even for a user whom
    // permission bits do not stop.
    WriteBytes(dir.Path() / "file", "a file where a folder should be");
    auto store = SettingsStore::Open(dir.Path() / "file" / "data");
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("Music", 1);
    store->SetString("Key_StylePrincess", "0/1");
    // With no file behind the store, Save and Checkpoint must leave the values alone and must not
    // log the note a second time.
    store->Save();
    store->Checkpoint();
    EXPECT_EQ(store->GetInt("Music"), 1);
    EXPECT_EQ(store->GetString("Key_StylePrincess"), "0/1");
    EXPECT_EQ(log.Count(kMemoryNote), 1);
}

TEST_F(SettingsStoreTest, ReadOnlyFolderKeepsStoredAndNewValuesInMemory) {
    OpenStore()->SetInt("Key_Highscore", 40);
    // The folder can be read and entered, but no file can be created in it.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not hold back a user such as root, so the state this test needs cannot be
    // set up there. The folder gets its permissions back before the skip.
    if (access(dir.Path().c_str(), W_OK) == 0) {
        fs::permissions(dir.Path(), fs::perms::owner_all);
        GTEST_SKIP() << "this user writes to read-only folders anyway";
    }
    {
        auto store = OpenStore();
        // The stored value is still read from the file; only the changes that follow live in
        // memory alone.
        EXPECT_EQ(store->GetInt("Key_Highscore"), 40);
        store->SetInt("Key_Highscore", 55);
        store->SetInt("Key_Best_Distance", 900);
        EXPECT_EQ(store->GetInt("Key_Highscore"), 55);
        EXPECT_EQ(store->GetInt("Key_Best_Distance"), 900);
    }
    EXPECT_EQ(log.Count(kMemoryNote), 1);
    // A file that cannot be written is not a damaged one, so it must not be set aside.
    EXPECT_TRUE(FilesContaining(dir.Path(), "corrupt").empty());
}

}  // namespace
}  // namespace kp
