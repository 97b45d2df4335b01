// A headless gameplay frame (physics and every behaviour of the scene)
// against the physics step of the same world, side by side in one run.
//
// At 60 frames and 50 physics steps per second, 6 frames hold 5 steps: the
// pair of benchmarks per level compares 0.1 s of game (6 frames) with the 5
// steps it contains, so their ratio is the engine's overhead on physics.
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "menu/MainMenu.h"
#include "physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<app::GameSession> startLevel(int level) {
    auto session = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    engine::Runtime& rt = session->runtime();
    rt.store().writeInt("car1", 1);
    rt.store().writeInt("startpanel", 1);
    core::crossScene(rt).CurrentLevel = level;
    session->start(core::kGamePlay);
    // Settled on the ground at the spawn, wheels on their rays: both halves
    // then step the same world in the same state (autopilot_bench compares
    // the two while the car drives a whole level).
    for (int i = 0; i < 90; ++i) rt.frame();
    return session;
}

void BM_GameplayFrames(benchmark::State& state) {
    auto session = startLevel(static_cast<int>(state.range(0)));
    engine::Runtime& rt = session->runtime();
    for (auto _ : state)
        for (int i = 0; i < 6; ++i) rt.frame();
    state.counters["objects"] = static_cast<double>(rt.objectCount());
    state.counters["inWorld"] = static_cast<double>(physics::PhysicsSystem::of(rt).world().objectsInWorld());
}

void BM_PhysicsSteps(benchmark::State& state) {
    auto session = startLevel(static_cast<int>(state.range(0)));
    physics::PhysicsWorld& world = physics::PhysicsSystem::of(session->runtime()).world();
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) world.step(0.02f);
    state.counters["inWorld"] = static_cast<double>(world.objectsInWorld());
}

void BM_LoadGamePlayScene(benchmark::State& state) {
    auto session = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    engine::Runtime& rt = session->runtime();
    rt.store().writeInt("car1", 1);
    core::crossScene(rt).CurrentLevel = 1;
    session->start(core::kGamePlay);
    for (auto _ : state) {
        rt.loadScene(core::kGamePlay);
        rt.frame(); // the load, the wake and the first frame of the new scene
    }
    state.counters["objects"] = static_cast<double>(rt.objectCount());
}

} // namespace

BENCHMARK(BM_GameplayFrames)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsSteps)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGamePlayScene)->Unit(benchmark::kMillisecond);
