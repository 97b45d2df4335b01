// One fixed physics step (1/50 s) of a level's worth of objects, and of all thirty levels'
// worth, tuned and with Bullet's defaults; and thirty levels built with 29 of them out of the
// world, as the game keeps its inactive levels. A level: ground plane, 40 static boxes
// (barriers and scenery in a few repeated sizes), a finish zone and a gift trigger, one car.
// Wall times move with the machine's load; instruction counts (callgrind) are the steady figure.
//
//   physics_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "physics/PhysicsWorld.h"

namespace {

using namespace physics;

constexpr float kStep = 1.0f / 50.0f;
constexpr int kBoxesPerLevel = 40;
constexpr float kLevelSpacing = 400.0f; // levels sit side by side, far apart

std::vector<BodyId> buildLevel(PhysicsWorld& world, int level, bool enabled) {
    const glm::vec3 origin(static_cast<float>(level) * kLevelSpacing, 0, 0);
    const glm::vec3 sizes[] = {{0.5f, 1.0f, 0.5f}, {2.0f, 1.0f, 0.3f}, {1.0f, 0.5f, 1.0f}, {4.0f, 2.0f, 4.0f}};
    std::vector<BodyId> bodies;
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(level);
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kBoxesPerLevel; ++i) {
        BodyDef box;
        const glm::vec3 half = sizes[i % 4];
        box.boxes = {Box{half}};
        // Along both sides of a 200 m road, clear of the car's spot at the level's origin.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        box.position = origin + glm::vec3(side * (8.0f + 20.0f * next()), half.y, 10.0f + 190.0f * next());
        box.user = static_cast<std::uint64_t>(level * 100 + i);
        box.enabled = enabled;
        bodies.push_back(world.create(box));
    }
    for (const float z : {150.0f, 60.0f}) { // finish zone, gift
        BodyDef zone;
        zone.trigger = true;
        zone.boxes = {Box{{3.0f, 2.0f, 1.0f}}};
        zone.position = origin + glm::vec3(0, 2, z);
        zone.enabled = enabled;
        bodies.push_back(world.create(zone));
    }
    return bodies;
}

// Thirty levels give 30 x 40 boxes; one set of triggers keeps the count at 1,204, as in the game.
std::unique_ptr<PhysicsWorld> makeScene(int levels, int enabledLevels, bool bulletDefaults) {
    auto scene = std::make_unique<PhysicsWorld>(WorldDef{.bulletDefaults = bulletDefaults});
    PhysicsWorld& world = *scene;
    BodyDef ground;
    ground.infinitePlane = true;
    world.create(ground);
    for (int level = 0; level < levels; ++level) {
        const std::vector<BodyId> bodies = buildLevel(world, level, level < enabledLevels);
        if (level > 0) { // the other levels' triggers are left out of the count
            world.destroy(bodies[bodies.size() - 1]);
            world.destroy(bodies[bodies.size() - 2]);
        }
    }
    BodyDef car;
    car.motion = Motion::Dynamic;
    car.mass = 1200.0f;
    car.boxes = {Box{{0.9f, 0.7f, 2.1f}}};
    car.position = {0, 1.2f, 0};
    world.createVehicle(world.create(car));
    for (int i = 0; i < 100; ++i) world.step(kStep); // settle: a car at rest on its wheels
    return scene;
}

void stepScene(benchmark::State& state, int levels, int enabledLevels, bool bulletDefaults) {
    const std::unique_ptr<PhysicsWorld> world = makeScene(levels, enabledLevels, bulletDefaults);
    for (auto _ : state) {
        world->step(kStep);
        benchmark::DoNotOptimize(world->newContacts().data());
    }
    state.counters["objects"] = static_cast<double>(world->objectsInWorld());
}

void BM_OneLevel(benchmark::State& state) { stepScene(state, 1, 1, false); }
void BM_ThirtyLevels(benchmark::State& state) { stepScene(state, 30, 30, false); }
void BM_ThirtyLevelsOneEnabled(benchmark::State& state) { stepScene(state, 30, 1, false); }
void BM_OneLevelBulletDefaults(benchmark::State& state) { stepScene(state, 1, 1, true); }
void BM_ThirtyLevelsBulletDefaults(benchmark::State& state) { stepScene(state, 30, 30, true); }

BENCHMARK(BM_OneLevel);
BENCHMARK(BM_ThirtyLevels);
BENCHMARK(BM_ThirtyLevelsOneEnabled);
BENCHMARK(BM_OneLevelBulletDefaults);
BENCHMARK(BM_ThirtyLevelsBulletDefaults);

} // namespace
