// The autopilot driving level 30, the busiest level: headless gameplay frames
// per second, and those frames against the bare physics steps of the same
// drive, side by side in one run; and the CPU time of the autopilot's whole
// run through the thirty levels with vehicle 1.
//
// The bare steps replay the drive: a first run records the inputs the
// autopilot's controls leave on the vehicle after each frame, and
// BM_Level30PhysicsSteps feeds them to a fresh copy of the same world before
// the steps of each frame, with nothing of the engine around it. Bullet is
// deterministic, so both move the same car along the same line past the same
// barriers (the "drift" counter says how far apart the two ends are). As in
// frame_bench, an iteration is 0.1 s of game: 6 frames, or the 5 steps in them.
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/SceneIndex.h"
#include "engine/Time.h"
#include "gameplay/Autopilot.h"
#include "levels/LevelFile.h"
#include "menu/MainMenu.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"
#include "rewards/GamePlayRewardManager.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kBusiestLevel = 30;
constexpr int kFramesPerIteration = 6;
constexpr double kTimeLimit = 120.0; // s of game time, as `drive autopilot` allows

// One level driven by the autopilot from the moment the scene loads.
class LevelRun {
public:
    LevelRun(int level, int vehicle)
        : session_(std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt})) {
        engine::Runtime& rt = session_->runtime();
        rt.store().writeInt(fmt::format("car{}", vehicle), 1);
        rt.store().writeInt("startpanel", 1);
        core::crossScene(rt).CurrentLevel = level;
        session_->start(core::kGamePlay);
        autopilot_ = std::make_unique<gameplay::Autopilot>(
            rt, session_->content().levels.at(static_cast<std::size_t>(level - 1)),
            *rt.findObjectOfType<vehicle::VehicleControls>());
    }

    engine::Runtime& runtime() { return session_->runtime(); }
    vehicle::VehicleController& car() { return *runtime().findObjectOfType<vehicle::VehicleController>(); }
    bool over() {
        return autopilot_->finished() || autopilot_->touchedBarrier() || runtime().time().time >= kTimeLimit;
    }
    void frame() {
        autopilot_->drive();
        runtime().frame();
    }
    // A gift's offer holds the car: the player says no thanks and drives on.
    void declineOffers() {
        if (auto* offers = runtime().findObjectOfType<rewards::GamePlayRewardManager>())
            if (offers->rewardPannel && offers->rewardPannel->activeSelf()) offers->ClosePannel();
    }

private:
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<gameplay::Autopilot> autopilot_;
};

struct Inputs {
    float throttle, brake, steer;
};

// The inputs on the vehicle after each frame of the recorded drive, and where it ended.
struct Recording {
    std::vector<Inputs> afterFrame;
    engine::Vec3 end{0.0f};
};

const Recording& recordedDrive() {
    static const Recording recording = [] {
        Recording r;
        LevelRun run(kBusiestLevel, 1);
        while (!run.over()) {
            run.frame();
            const vehicle::VehicleController& car = run.car();
            r.afterFrame.push_back({car.throttle(), car.brake(), car.steer()});
        }
        r.end = run.car().transform().position();
        return r;
    }();
    return recording;
}

// A new drive of level 30 past its first frame, which starts the scene
// (places the car, puts the level into the physics world): a load, not driving.
std::unique_ptr<LevelRun> startedDrive() {
    auto run = std::make_unique<LevelRun>(kBusiestLevel, 1);
    run->frame();
    return run;
}

// An iteration's work, named so that callgrind can count it alone:
//   valgrind --tool=callgrind --toggle-collect='*framesOfAnIteration*' ... --benchmark_filter=BM_Level30Frames
[[gnu::noinline]] void framesOfAnIteration(LevelRun& run) {
    for (int i = 0; i < kFramesPerIteration; ++i) run.frame();
}

void BM_Level30Frames(benchmark::State& state) {
    auto run = startedDrive();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (run->over()) {
            state.PauseTiming();
            run = startedDrive();
            state.ResumeTiming();
        }
        framesOfAnIteration(*run);
        frames += kFramesPerIteration;
    }
    engine::Runtime& rt = run->runtime();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(rt.objectCount());
    state.counters["inWorld"] = static_cast<double>(physics::PhysicsSystem::of(rt).world().objectsInWorld());
}

// The same world with the drive replayed into Bullet: the first frame runs
// as a frame (it places the car), then each frame's steps run alone, with
// the inputs the frame before left on the vehicle.
class Replay {
public:
    explicit Replay(const Recording& recording) : recording_(recording), run_(kBusiestLevel, 1) {
        run_.runtime().frame();
        car_ = &run_.car();
        world_ = &physics::PhysicsSystem::of(run_.runtime()).world();
        accumulator_ = frameTime();
        frame_ = 1;
    }
    bool over() const { return frame_ >= recording_.afterFrame.size(); }
    // One frame's worth of steps.
    void frame() {
        const Inputs& in = recording_.afterFrame[frame_ - 1];
        car_->setInputs(in.throttle, in.brake, in.steer);
        accumulator_ += frameTime();
        while (accumulator_ + 1e-9 >= engine::Time::kFixedStep) {
            accumulator_ -= engine::Time::kFixedStep;
            world_->step(engine::Time::kFixedStep);
        }
        ++frame_;
    }
    physics::PhysicsWorld& world() { return *world_; }
    float drift() {
        car_->body()->syncObject(*world_);
        return glm::length(car_->transform().position() - recording_.end);
    }

private:
    // The game time of a frame as the runtime adds it up, in single precision.
    static double frameTime() { return static_cast<double>(static_cast<float>(engine::Time::kFrameStep)); }

    const Recording& recording_;
    LevelRun run_;
    vehicle::VehicleController* car_ = nullptr;
    physics::PhysicsWorld* world_ = nullptr;
    double accumulator_ = 0.0;
    std::size_t frame_ = 0;
};

// Its counterpart: --toggle-collect='*stepsOfAnIteration*' --benchmark_filter=BM_Level30PhysicsSteps
[[gnu::noinline]] void stepsOfAnIteration(Replay& replay) {
    for (int i = 0; i < kFramesPerIteration && !replay.over(); ++i) replay.frame();
}

void BM_Level30PhysicsSteps(benchmark::State& state) {
    const Recording& recording = recordedDrive();
    auto replay = std::make_unique<Replay>(recording);
    float drift = -1.0f;
    for (auto _ : state) {
        if (replay->over()) {
            state.PauseTiming();
            drift = replay->drift();
            replay = std::make_unique<Replay>(recording);
            state.ResumeTiming();
        }
        stepsOfAnIteration(*replay);
    }
    state.counters["inWorld"] = static_cast<double>(replay->world().objectsInWorld());
    state.counters["drift"] = drift; // m between the replay's end and the recorded one; -1: no replay ended
    state.counters["framesRecorded"] = static_cast<double>(recording.afterFrame.size());
}

// Every level, each in a new session as a scenario would start it, driven to its finish.
void BM_ThirtyLevelsVehicle1(benchmark::State& state) {
    double gameSeconds = 0.0;
    int finished = 0;
    for (auto _ : state) {
        gameSeconds = 0.0;
        finished = 0;
        for (int level = 1; level <= core::kLevelCount; ++level) {
            LevelRun run(level, 1);
            while (!run.over()) {
                run.declineOffers();
                run.frame();
            }
            gameSeconds += run.runtime().time().time;
            finished += run.runtime().time().time < kTimeLimit ? 1 : 0;
        }
    }
    state.counters["gameSeconds"] = gameSeconds;
    state.counters["levelsFinished"] = finished;
}

} // namespace

BENCHMARK(BM_Level30Frames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level30PhysicsSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThirtyLevelsVehicle1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);
