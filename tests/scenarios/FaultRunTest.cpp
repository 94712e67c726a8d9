// The failing VFS under a whole run of the app: the first start (straight into the baby phone),
// the menu, an unlock by an earned video, the play room, restarts. The k-th open, read, write,
// sync or checkpoint of the settings file fails, for every k, once or from then on: play never
// stops, the runner reports no error, and once the fault is gone the next scene load saves
// everything, so the file then holds what the run holds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/AppHost.h"
#include "app/ScriptRunner.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/FaultVfs.h"

namespace kp::test {
namespace {

namespace fs = std::filesystem;

const char* const kScript[] = {
    "ads rewarded available",
    "launch",
    "wait 4",
    "call MenuDemoControl Btn_FruitNinja",
    "reward",
    "wait 1",
    "call MenuDemoControl Next_Scene 3",
    "wait 1",
    "restart",
    "wait 0.5",
    "set-text Key_StyleUnicorn 1/2/3/4/5",
    "delete count_rate",
};

struct FaultCase {
    const char* name;
    FaultVfs::Plan plan;
};

const FaultCase kCases[] = {
    {"OpenFails", {FaultVfs::Op::Open, 0, false, SQLITE_CANTOPEN}},
    {"ReadFails", {FaultVfs::Op::Read, 0, false, SQLITE_IOERR_READ}},
    {"WriteFails", {FaultVfs::Op::Write, 0, false, SQLITE_IOERR_WRITE}},
    {"DiskFullFromThen", {FaultVfs::Op::Write, 0, true, SQLITE_FULL}},
    {"SyncFails", {FaultVfs::Op::Sync, 0, false, SQLITE_IOERR_FSYNC}},
    {"CheckpointFails", {FaultVfs::Op::Checkpoint, 0, false, SQLITE_IOERR_WRITE}},
};

class FaultRunTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultRunTest, EveryKLeavesPlayGoingAndTheFileWholeOnceTheFaultIsGone) {
    // The faults come from the file layer, not the disk: a memory-backed folder where there is one
    // spares the thousands of real syncs.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("kp_fault_run_" + std::to_string(getpid()) + "_" + GetParam().name);
    const fs::path assets = dir / "no-assets";
    RunnerOptions options;
    options.dataDir = dir / "data";
    options.assetDir = assets;
    options.settings = {FaultVfs::Name(), false};
    bool fired = true;
    int runs = 0;
    for (int k = 1; fired; ++k) {
        SCOPED_TRACE(std::string(GetParam().name) + ", failing operation " + std::to_string(k));
        ASSERT_LT(k, 2000) << "the fault never stopped firing";
        fs::remove_all(dir);
        fs::create_directories(assets);
        std::vector<SettingsStore::Entry> expected;
        {
            std::ostringstream trace;
            ScriptRunner runner(options, trace);
            FaultVfs::Plan plan = GetParam().plan;
            plan.failAt = k;
            FaultVfs::Arm(plan);
            for (const char* line : kScript) ASSERT_TRUE(runner.RunLine(line)) << line << "\n" << trace.str();
            fired = FaultVfs::Fired();
            FaultVfs::Disarm();
            // The fault is gone: the next scene load writes everything the run holds.
            ASSERT_TRUE(runner.RunLine("restart"));
            ASSERT_TRUE(runner.RunLine("wait 1"));
            EXPECT_TRUE(runner.host()->settings().IsPersistent());
            expected = runner.host()->settings().All();
        }
        EXPECT_EQ(SettingsStore::Open(options.dataDir)->All(), expected);
        ++runs;
    }
    EXPECT_GT(runs, 1);
    std::cout << GetParam().name << ": a fault at each of " << runs << " operations\n";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultRunTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kp::test
