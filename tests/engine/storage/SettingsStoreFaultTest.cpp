// Fails the k-th file operation for every k, as SQLite's own fault tests do: the game must read back
// every value it set, never crash, log once, and once the fault has passed save everything again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <tuple>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/FaultVfs.h"
#include "tests/engine/storage/StorageTestHelpers.h"

namespace kp {
namespace {

using test::FaultVfs;
using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;
using Model = std::vector<SettingsStore::Entry>;

struct FaultCase {
    const char* name;
    FaultVfs::Plan plan;  // failAt is set by the loop
};

const FaultCase kFaultCases[] = {
    {"WriteFailsOnce", {FaultVfs::Op::Write, 0, false, SQLITE_IOERR_WRITE}},
    {"WritesFailFromThen", {FaultVfs::Op::Write, 0, true, SQLITE_IOERR_WRITE}},
    {"DiskFull", {FaultVfs::Op::Write, 0, true, SQLITE_FULL}},
    {"SyncFailsOnce", {FaultVfs::Op::Sync, 0, false, SQLITE_IOERR_FSYNC}},
    {"SyncsFailFromThen", {FaultVfs::Op::Sync, 0, true, SQLITE_IOERR_FSYNC}},
    {"CheckpointWriteFailsOnce", {FaultVfs::Op::Checkpoint, 0, false, SQLITE_IOERR_WRITE}},
    {"ReadFailsOnce", {FaultVfs::Op::Read, 0, false, SQLITE_IOERR_READ}},
    {"OpenFailsOnce", {FaultVfs::Op::Open, 0, false, SQLITE_CANTOPEN}},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, a
// failure would show the struct's bytes instead of the case name.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

// One step of play; the model mirrors what the store must read back.
struct Step {
    // SetInt uses number and SetString uses text. DeleteAll and Checkpoint need no key, so theirs
    // is null.
    enum { SetInt, SetString, Delete, DeleteAll, Checkpoint } action;
    const char* key;
    int number;
    const char* text;
};

// The steps overwrite a key with the same kind (count_rate 2, then 3), change a key's kind
// (Tutorial from 1 to text), and delete a key that is there only when the run began with a stored
// file (old). Writes follow both checkpoints and the DeleteAll. The last one turns Music from 1 to
// 0, so losing it would show.
const Step kScript[] = {
    {Step::SetInt, "Tutorial", 1, nullptr},
    {Step::SetString, "unlock_minigame", 0, "[true]"},
    {Step::SetInt, "count_rate", 2, nullptr},
    {Step::SetInt, "count_rate", 3, nullptr},
    {Step::SetString, "Tutorial", 0, "replaced"},
    {Step::Checkpoint, nullptr, 0, nullptr},
    {Step::Delete, "old", 0, nullptr},
    {Step::SetInt, "Key_Apple", -4, nullptr},
    {Step::DeleteAll, nullptr, 0, nullptr},
    {Step::SetInt, "Music", 1, nullptr},
    {Step::SetString, "Key_StyleUnicorn", 0, "1/0/2"},
    {Step::Checkpoint, nullptr, 0, nullptr},
    {Step::SetInt, "Music", 0, nullptr},
};

// Makes the same change to the store and to the model, without asking whether the file took it:
// the store must read back the new value even if the write failed. A checkpoint changes no value,
// so the model stays as it is.
void Apply(const Step& step, SettingsStore& store, std::map<std::string, Value>& model) {
    switch (step.action) {
        case Step::SetInt:
            store.SetInt(step.key, step.number);
            model[step.key] = Value{Kind::Int, step.number, {}};
            break;
        case Step::SetString:
            store.SetString(step.key, step.text);
            model[step.key] = Value{Kind::Text, 0, step.text};
            break;
        case Step::Delete:
            store.DeleteKey(step.key);
            model.erase(step.key);
            break;
        case Step::DeleteAll:
            store.DeleteAll();
            model.clear();
            break;
        case Step::Checkpoint: store.Checkpoint(); break;
    }
}

// A std::map walks its keys in order, which is the order All gives, so the two lists can be
// compared directly.
Model AsEntries(const std::map<std::string, Value>& model) {
    Model entries;
    for (const auto& [key, value] : model) entries.push_back({key, value});
    return entries;
}

class SettingsStoreFaultTest : public ::testing::TestWithParam<std::tuple<FaultCase, bool>> {};

TEST_P(SettingsStoreFaultTest, FailingTheKthOperationKeepsPlayGoing) {
    const auto& [fault, existing] = GetParam();
    // Starts true so that the first round runs. Each round fails one operation later, until k
    // passes the number the run makes: with 12 matching operations, rounds 1 to 12 fire and round
    // 13, free of faults, ends the loop.
    bool fired = true;
    int k = 0;
    while (fired) {
        ++k;
        ASSERT_LT(k, 5000) << "the fault never stopped firing";
        SCOPED_TRACE("failing operation " + std::to_string(k));
        test::TempDir dir;
        std::map<std::string, Value> model;
        if (existing) {
            // Written through the default VFS before Arm, so the preparation uses up none of the
            // counted operations.
            auto store = SettingsStore::Open(dir.Path());
            store->SetInt("old", 9);
            store->SetString("name", "Ann");
            model = {{"old", {Kind::Int, 9, {}}}, {"name", {Kind::Text, 0, "Ann"}}};
        }
        std::vector<Model> states = {AsEntries(model)};
        test::LogCapture log;
        FaultVfs::Plan plan = fault.plan;
        plan.failAt = k;
        FaultVfs::Arm(plan);
        {
            // The false keeps upkeep on this thread, as the unguarded fault state needs. It also
            // keeps the order of operations the same from round to round.
            auto store = SettingsStore::Open(dir.Path(), {FaultVfs::Name(), false});
            EXPECT_EQ(store->All(), states.back());
            for (const Step& step : kScript) {
                Apply(step, *store, model);
                states.push_back(AsEntries(model));
                ASSERT_EQ(store->All(), states.back());
            }
            // Read before Upkeep, so a round counts as hit only if the fault struck while opening
            // or playing. Disarming here lets Upkeep and the closing of the store reach the real
            // file.
            fired = FaultVfs::Fired();
            FaultVfs::Disarm();
            // The fault has passed: the next scene load writes what the run holds.
            store->Upkeep();
            EXPECT_TRUE(store->IsPersistent());
        }
        // None is fine too, since a fault may be overcome without giving up the file. In a round
        // where nothing failed, the log must be empty.
        EXPECT_LE(log.Count("keeping values in memory"), 1);
        if (!fired) {
            EXPECT_EQ(log.Lines().size(), 0u);
        }
        EXPECT_TRUE(test::FilesContaining(dir.Path(), "corrupt").empty()) << "a good file was set aside";

        // The store above is closed by now and this one uses the default VFS, so the comparison
        // shows what really reached the disk.
        EXPECT_EQ(SettingsStore::Open(dir.Path())->All(), states.back());
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsStoreFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kFaultCases), ::testing::Bool()), [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which is why the case names have no spaces. One result is
                             // DiskFullOnStoredFile.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "OnStoredFile" : "OnFreshFile");
                         });

}  // namespace
}  // namespace kp
