// The drawn frame's main-thread work that is not the GL driver's: the view
// working out what to draw (the camera, the world's shapes into a draw list),
// side by side with the engine's own frame in the same scene. The draw list is
// taken by a sink that keeps every instance as the scene renderer does, so no
// GL context is needed and the driver's share stays out of the figure.
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "menu/MainMenu.h"
#include "render/ShapeSink.h"
#include "vehicle/VehicleControls.h"
#include "view/CameraRig.h"
#include "view/DrivingTargets.h"
#include "view/WorldPainter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class DrawList final : public render::ShapeSink {
public:
    void drawShape(render::Shape shape, const glm::mat4& model, glm::vec4 colour) override {
        shapes_.push_back({model, colour, static_cast<int>(shape)});
    }
    void drawGround(glm::vec4, glm::vec4, float) override { ++ground_; }
    void drawStripes(const glm::mat4& model, glm::vec4 a, glm::vec4, float) override {
        decals_.push_back({model, a, 0});
    }
    void drawContactShadow(glm::vec3 centre, glm::vec2, float, float darkness) override {
        decals_.push_back({glm::mat4(1.0f), glm::vec4(centre, darkness), 1});
    }
    void clear() {
        shapes_.clear();
        decals_.clear();
        ground_ = 0;
    }
    std::size_t size() const { return shapes_.size() + decals_.size(); }

private:
    struct Item {
        glm::mat4 model;
        glm::vec4 colour;
        int kind;
    };
    std::vector<Item> shapes_;
    std::vector<Item> decals_;
    int ground_ = 0;
};

std::unique_ptr<app::GameSession> startAt(int scene, int level) {
    auto session = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    engine::Runtime& rt = session->runtime();
    rt.store().writeInt("car1", 1);
    rt.store().writeInt("startpanel", 1);
    core::crossScene(rt).CurrentLevel = level;
    session->start(scene);
    for (int i = 0; i < 90; ++i) rt.frame(); // settled: the car on its wheels, the menu's camera turning
    return session;
}

// What the view does before any GL call of a drawn frame.
void viewWalk(benchmark::State& state, int scene, int level) {
    auto session = startAt(scene, level);
    engine::Runtime& rt = session->runtime();
    view::CameraRig cameras;
    view::WorldPainter world(session->content(), session->drawn());
    DrawList list;
    double seconds = 0.0;
    for (auto _ : state) {
        list.clear();
        benchmark::DoNotOptimize(cameras.update(session->drawn(), 1.0f / 60.0f));
        world.draw(list, seconds);
        seconds += 1.0 / 60.0;
    }
    state.counters["objects"] = static_cast<double>(rt.objectCount());
    state.counters["drawn"] = static_cast<double>(list.size());
}

// The engine's whole frame in the same scene, for the ratio.
void engineFrame(benchmark::State& state, int scene, int level) {
    auto session = startAt(scene, level);
    engine::Runtime& rt = session->runtime();
    for (auto _ : state) rt.frame();
    state.counters["objects"] = static_cast<double>(rt.objectCount());
}

void BM_ViewWalkGamePlay(benchmark::State& state) {
    viewWalk(state, core::kGamePlay, static_cast<int>(state.range(0)));
}
void BM_EngineFrameGamePlay(benchmark::State& state) {
    engineFrame(state, core::kGamePlay, static_cast<int>(state.range(0)));
}
void BM_ViewWalkMenu(benchmark::State& state) { viewWalk(state, core::kMenu, 1); }
void BM_EngineFrameMenu(benchmark::State& state) { engineFrame(state, core::kMenu, 1); }

// The driving controls, the pad and the engine hum each want the scene's
// driving input every frame: searched for by type, and as handed over.
void BM_DrivingInputSearched(benchmark::State& state) {
    auto session = startAt(core::kGamePlay, 30);
    const engine::Runtime& rt = session->runtime();
    for (auto _ : state) benchmark::DoNotOptimize(rt.findObjectOfType<vehicle::VehicleControls>());
}
void BM_DrivingInputHandedOver(benchmark::State& state) {
    auto session = startAt(core::kGamePlay, 30);
    for (auto _ : state) benchmark::DoNotOptimize(view::drivingInputOf(session->drawn()));
}

} // namespace

BENCHMARK(BM_ViewWalkGamePlay)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameGamePlay)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewWalkMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingInputSearched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingInputHandedOver)->Unit(benchmark::kMicrosecond);
