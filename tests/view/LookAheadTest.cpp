// The chase camera looks ahead: driving every level with the autopilot, the
// road 20 m ahead of the vehicle along the driving line stays on screen at
// every frame, in every bend, and the view widens smoothly with speed.
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/SceneIndex.h"
#include "gameplay/Autopilot.h"
#include "gameplay/DrivingLine.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"
#include "view/CameraRig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kAhead = 20.0f;         // m of road that must be on screen
constexpr float kAspect = 16.0f / 9.0f; // a landscape phone; wider ones see more
// Where on screen (-1 to 1 each way, +y up) the road must show.
constexpr float kSide = 0.75f;
constexpr float kTop = 0.5f;
constexpr float kBottom = -0.4f;

struct Pick {
    int level;
    int vehicle;
};

void PrintTo(const Pick& p, std::ostream* os) { *os << "level " << p.level << ", vehicle " << p.vehicle; }

class LookAhead : public ::testing::TestWithParam<Pick> {};

TEST_P(LookAhead, TheNext20MetresOfRoadStayOnScreen) {
    const auto [levelNumber, vehicle] = GetParam();
    app::GameSession session(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    engine::Runtime& rt = session.runtime();
    rt.store().writeInt(fmt::format("car{}", vehicle), 1);
    rt.store().writeInt("startpanel", 1);
    core::crossScene(rt).CurrentLevel = levelNumber;
    session.start(core::kGamePlay);
    rt.frame();
    // The road is looked at, not the gift's offer, which holds the car while it is open.
    for (engine::GameObject* gift : rt.findAllNamed(fmt::format("giftLevel{}", levelNumber))) rt.destroy(*gift);
    const levels::LevelData& level = session.content().levels.at(static_cast<std::size_t>(levelNumber - 1));
    const gameplay::DrivingLine line(level.path, {});
    gameplay::Autopilot autopilot(rt, level, *rt.findObjectOfType<vehicle::VehicleControls>());
    view::CameraRig rig;
    const float dt = 1.0f / 60.0f;
    float along = 0.0f, lastFov = 0.0f, widest = 0.0f;
    int frames = 0, offScreen = 0;
    std::string first;
    while (!autopilot.finished() && rt.time().time < 120.0) {
        autopilot.drive();
        rt.frame();
        const auto* car = rt.findObjectOfType<vehicle::VehicleController>();
        ASSERT_NE(car, nullptr);
        const engine::Vec3 at = car->transform().position();
        along = line.nearest({at.x, at.z}, along - 2.0f, along + 10.0f);
        const engine::Vec2 ahead = line.pointAt(std::min(along + kAhead, line.length()));
        const render::Camera camera = rig.update(session.drawn(), dt);
        const glm::vec4 clip = camera.viewProjection(kAspect) * glm::vec4(ahead.x, 0.0f, ahead.y, 1.0f);
        // Clear of the screen's sides and of the top rows (banner, HUD) and the controls along the bottom.
        const bool inside = clip.w > 0.0f && std::abs(clip.x) <= kSide * clip.w && clip.y <= kTop * clip.w &&
                            clip.y >= kBottom * clip.w;
        if (!inside && offScreen++ == 0)
            first = fmt::format("at {:.1f} s, {:.0f} m along: ({:.1f}, {:.1f}) is at ({:.2f}, {:.2f})", rt.time().time,
                                along, ahead.x, ahead.y, clip.x / clip.w, clip.y / clip.w);
        if (frames++ > 0) {
            EXPECT_LE(std::abs(camera.fovYDegrees - lastFov), 0.5f) << "the view jumped";
        }
        lastFov = camera.fovYDegrees;
        widest = std::max(widest, camera.fovYDegrees);
        EXPECT_GE(camera.fovYDegrees, 50.0f);
        EXPECT_LE(camera.fovYDegrees, 70.0f);
    }
    EXPECT_TRUE(autopilot.finished());
    EXPECT_GT(frames, 60) << "no drive";
    EXPECT_GT(widest, 58.0f) << "no wider at speed";
    EXPECT_EQ(offScreen, 0) << offScreen << " of " << frames << " frames; first " << first;
}

std::vector<Pick> picks() {
    std::vector<Pick> all;
    for (int level = 1; level <= core::kLevelCount; ++level)
        for (int vehicle : {1, core::kVehicleCount}) all.push_back({level, vehicle});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LookAhead, ::testing::ValuesIn(picks()),
                         [](const ::testing::TestParamInfo<Pick>& p) {
                             return fmt::format("level{:02}_vehicle{}", p.param.level, p.param.vehicle);
                         });

} // namespace
