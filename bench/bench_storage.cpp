// SettingsStore::SetInt against a bare prepared SQLite upsert with the same table and pragmas, run in
// alternating rounds; prints the ratio of their best rounds (target: within 1.2). The file writes are
// noisy on a busy machine, so the store's own work is also timed on a store kept in memory.
// BM_LongPlay: the write-ahead log stays under 1 MB, no write takes 1 ms, the exit takes under 50 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/BestRoundReporter.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// The store's own table and pragmas, so that the difference is the store's work alone.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " int_value INTEGER, text_value TEXT) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
    " text_value = excluded.text_value";
constexpr int kKeys = 16;
// Both sides checkpoint now and then outside the timing, as the game does at scene loads.
constexpr int kCheckpointEvery = 1000;
constexpr int kRounds = 7;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kp_bench_storage_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kKeys; ++i) out.push_back("Key_Setting_" + std::to_string(i));
        return out;
    }();
    return keys;
}

void RawUpsert(benchmark::State& state) {
    TempFolder folder;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_open((folder.Path() / "raw.db").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, kSetup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const std::string& key = Keys()[i % kKeys];
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, i);
        sqlite3_bind_null(upsert, 4);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        if (++i % kCheckpointEvery == 0) {
            state.PauseTiming();
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            state.ResumeTiming();
        }
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void StoreSetInt(benchmark::State& state) {
    TempFolder folder;
    auto store = kp::SettingsStore::Open(folder.Path());
    if (!store->IsPersistent()) state.SkipWithError("the store fell back to memory");
    int i = 0;
    for (auto _ : state) {
        store->SetInt(Keys()[i % kKeys], i);
        if (++i % kCheckpointEvery == 0) {
            state.PauseTiming();
            store->Checkpoint();
            state.ResumeTiming();
        }
    }
}

// The store's own work per write: the same calls without a file.
void StoreSetIntInMemory(benchmark::State& state) {
    auto store = kp::SettingsStore::InMemory();
    int i = 0;
    for (auto _ : state) {
        store->SetInt(Keys()[i % kKeys], i);
        ++i;
    }
}

// Reads come from memory and never reach SQLite.
void StoreGetInt(benchmark::State& state) {
    auto store = kp::SettingsStore::InMemory();
    for (const auto& key : Keys()) store->SetInt(key, 1);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(Keys()[i++ % kKeys]));
}

// A long session: `writes` writes, one a frame, each frame's end followed by `pause` microseconds
// standing for the wait for the next frame (0: frames with no pause at all). The write-ahead log's size is sampled all
// along; the end of the run (closing the store) is timed. Counters: the largest log, the slowest and the mean write,
// the exit.
void LongPlay(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    const auto pause = std::chrono::microseconds(state.range(1));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        TempFolder folder;
        auto store = kp::SettingsStore::Open(folder.Path());
        const fs::path wal = folder.Path() / "settings.db-wal";
        std::uintmax_t walMax = 0;
        double slowest = 0, total = 0;
        int overOneMs = 0;
        for (int i = 0; i < writes; ++i) {
            const auto start = Clock::now();
            store->SetInt(Keys()[i % kKeys], i);
            const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            slowest = std::max(slowest, micros);
            overOneMs += micros > 1000 ? 1 : 0;
            total += micros;
            if (i % 25 == 0) {
                std::error_code ec;
                walMax = std::max(walMax, fs::file_size(wal, ec));
            }
            store->FrameEnded();
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
        }
        if (!store->IsPersistent()) state.SkipWithError("the store fell back to memory");
        const auto exitStart = Clock::now();
        store.reset();
        state.counters["exit_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - exitStart).count();
        state.counters["wal_max_kB"] = double(walMax) / 1024;
        state.counters["write_max_us"] = slowest;
        state.counters["write_mean_us"] = total / writes;
        state.counters["writes_over_1ms"] = overOneMs;
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_RawUpsert" + suffix).c_str(), RawUpsert)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_StoreSetInt" + suffix).c_str(), StoreSetInt)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_StoreSetIntInMemory", StoreSetIntInMemory);
    // A write every frame for half a minute, then 200,000 writes with no pause between them.
    benchmark::RegisterBenchmark("BM_LongPlay", LongPlay)
        ->Args({1500, 20000})
        ->Args({200000, 0})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StoreGetInt", StoreGetInt);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kp::bench::BestRoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double raw = reporter.Best("BM_RawUpsert");
    const double store = reporter.Best("BM_StoreSetInt");
    if (raw > 0 && store > 0) {
        std::printf("best of %d rounds: SetInt %.2f us, raw upsert %.2f us: store/raw ratio %.3f (target <= 1.2)\n",
                    kRounds, store, raw, store / raw);
    }
    if (const double own = reporter.Best("BM_StoreSetIntInMemory"); own > 0 && raw > 0) {
        std::printf("the store's own work per write: %.0f ns, %.2f%% of the raw upsert\n", own * 1000, own / raw * 100);
    }
    return 0;
}
