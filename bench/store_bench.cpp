// The preference store on the game's patterns: one write a frame and its
// commit, reads from memory, start-up with the game's 40 keys, a checkpoint.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and read the medians.
#include "ScratchFolder.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

// The keys a played-in game holds: 21 fixed ones and 19 unlocked flags.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys = {"LevelCompleted", "Cash", "Controller", "sounds", "startpanel", "RateUs", "Flags"};
    for (int i = 1; i <= 5; ++i) keys.push_back("car" + std::to_string(i));
    for (int i = 2; i <= 5; ++i) keys.push_back("buy" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) keys.push_back("rewardcount" + std::to_string(i));
    for (int i = 0; i < 19; ++i) keys.push_back("FlagsBtn" + std::to_string(i));
    return keys;
}

std::unique_ptr<PrefStore> openFilled(const fs::path& folder, const engine::Log& log) {
    auto store = PrefStore::open(folder, log);
    int value = 0;
    for (const auto& key : gameKeys()) store->writeInt(key, ++value);
    store->endFrame();
    store->checkpoint();
    return store;
}

void BM_WriteIntAndCommit(benchmark::State& state) {
    const test_support::ScratchFolder folder("prefstore-bench");
    const engine::Log log;
    const auto store = openFilled(folder.path(), log);
    std::int32_t cash = 0;
    for (auto _ : state) {
        store->writeInt("Cash", ++cash);
        store->endFrame();
        if (cash % 1000 == 0) { // a scene load now and then keeps the WAL small, as in the game
            state.PauseTiming();
            store->checkpoint();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WriteIntAndCommit);

void BM_WriteIntWithoutCommit(benchmark::State& state) {
    const test_support::ScratchFolder folder("prefstore-bench");
    const engine::Log log;
    const auto store = openFilled(folder.path(), log);
    std::int32_t cash = 0;
    for (auto _ : state) store->writeInt("Cash", ++cash);
}
BENCHMARK(BM_WriteIntWithoutCommit);

void BM_ReadIntHit(benchmark::State& state) {
    const test_support::ScratchFolder folder("prefstore-bench");
    const engine::Log log;
    const auto store = openFilled(folder.path(), log);
    for (auto _ : state) benchmark::DoNotOptimize(store->readInt("rewardcount3"));
}
BENCHMARK(BM_ReadIntHit);

void BM_ReadIntMiss(benchmark::State& state) {
    const test_support::ScratchFolder folder("prefstore-bench");
    const engine::Log log;
    const auto store = openFilled(folder.path(), log);
    for (auto _ : state) benchmark::DoNotOptimize(store->readInt("FlagsBtn25"));
}
BENCHMARK(BM_ReadIntMiss);

// Start-up: open an existing store and read every key; closing is not timed.
void BM_OpenAndRead40Keys(benchmark::State& state) {
    const test_support::ScratchFolder folder("prefstore-bench");
    const engine::Log log;
    openFilled(folder.path(), log);
    const auto keys = gameKeys();
    for (auto _ : state) {
        auto store = PrefStore::open(folder.path(), log);
        for (const auto& key : keys) benchmark::DoNotOptimize(store->readInt(key));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndRead40Keys);

// A scene's worth of commits (ten frames of two writes) folded into the database.
// Each round waits for the last one's checkpoint outside the timing.
void BM_Checkpoint(benchmark::State& state) {
    const test_support::ScratchFolder folder("prefstore-bench");
    const engine::Log log;
    const auto store = openFilled(folder.path(), log);
    std::int32_t value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store->awaitCheckpoint();
        for (int frame = 0; frame < 10; ++frame) {
            store->writeInt("Cash", ++value);
            store->writeInt("rewardcount1", value);
            store->endFrame();
        }
        state.ResumeTiming();
        store->checkpoint();
        if (state.range(0) == 1) store->awaitCheckpoint();
    }
}
// 0: what the frame that asks for it pays; 1: until the store's thread has done it.
BENCHMARK(BM_Checkpoint)->Arg(0)->Arg(1)->Iterations(300);

// The same table driven by a bare SQLite program, the way its documentation
// suggests for many small transactions: WAL, synchronous=NORMAL, one prepared
// upsert run in autocommit mode. No checkpoint runs while it is timed (nor in
// the store's runs below): the log grows by a page a commit in both.
class BareSqlite {
public:
    explicit BareSqlite(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the bare database");
        run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID");
        sqlite3_prepare_v3(
            db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        int value = 0;
        for (const auto& key : gameKeys()) write(key, ++value);
        run("PRAGMA wal_checkpoint(TRUNCATE)");
        // The first commit into the empty log writes its header and syncs it;
        // the store does that when it opens, so here it is not timed either.
        write("Cash", 0);
    }
    ~BareSqlite() {
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(db_);
    }
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    void write(const std::string& key, std::int32_t value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        if (sqlite3_step(upsert_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(upsert_);
    }

private:
    void run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// Named, for counting their instructions alone:
//   valgrind --tool=callgrind --toggle-collect='*storeCommit*' --toggle-collect='*bareCommit*' ...
[[gnu::noinline]] void storeCommit(PrefStore& store, std::int32_t cash) {
    store.writeInt("Cash", cash);
    store.endFrame();
}
[[gnu::noinline]] void bareCommit(BareSqlite& bare, const std::string& key, std::int32_t cash) {
    bare.write(key, cash);
}

// Timed per commit over the first N commits into a fresh log (N = 100, 2,000),
// one fresh database per iteration: the store's write + frame commit against
// the bare program's upsert, side by side in one run.
template <typename Commit>
void timeCommits(benchmark::State& state, Commit&& commit) {
    const auto commits = static_cast<int>(state.range(0));
    double seconds = 0.0;
    for (int i = 0; i < commits; ++i) {
        const auto start = std::chrono::steady_clock::now();
        commit(i + 1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetIterationTime(seconds / commits);
}

void BM_CommitsIntoAFreshLog(benchmark::State& state) {
    for (auto _ : state) {
        const test_support::ScratchFolder folder("prefstore-bench");
        const engine::Log log;
        const auto store = openFilled(folder.path(), log);
        store->awaitCheckpoint();
        timeCommits(state, [&](std::int32_t cash) { storeCommit(*store, cash); });
    }
}
BENCHMARK(BM_CommitsIntoAFreshLog)->Arg(100)->Arg(2000)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_BareSqliteCommitsIntoAFreshLog(benchmark::State& state) {
    for (auto _ : state) {
        const test_support::ScratchFolder folder("prefstore-bench");
        BareSqlite bare(folder / "bare.db");
        const std::string key = "Cash";
        timeCommits(state, [&](std::int32_t cash) { bareCommit(bare, key, cash); });
    }
}
BENCHMARK(BM_BareSqliteCommitsIntoAFreshLog)
    ->Arg(100)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

} // namespace
