// Start-up to the menu's first frame (the loading wait skipped, as `start 1`
// does), and one menu frame with the per-frame vehicle display and its store
// reads.
#include "app/GameSession.h"
#include "core/SceneIndex.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StartToMenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        app::GameSession session(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
        session.start(core::kMenu);
        session.runtime().frame();
        benchmark::DoNotOptimize(session.runtime().activeSceneName());
    }
}

void BM_MenuFrame(benchmark::State& state) {
    app::GameSession session(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    session.runtime().store().writeInt("buy3", 1);
    session.start(core::kMenu);
    for (int i = 0; i < 120; ++i) session.runtime().frame(); // the ads have loaded
    for (auto _ : state) session.runtime().frame();
}

} // namespace

BENCHMARK(BM_StartToMenuFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
