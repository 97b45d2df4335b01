// The preference store on the game's patterns: one write a frame and its
// commit, reads from memory, start-up with the game's 40 keys, a checkpoint.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and read the medians.
#include "ScratchFolder.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <benchmark/benchmark.h>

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

} // namespace
