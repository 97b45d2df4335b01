// The autopilot through the real gameplay scene and physics: with only the
// player's controls it finishes every level with every vehicle without
// touching a barrier, and in crash mode it does touch one.
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/SceneIndex.h"
#include "gameplay/Autopilot.h"
#include "gameplay/DrivingLine.h"
#include "gameplay/Finishscript.h"
#include "levels/Footprint.h"
#include "levels/LevelFile.h"
#include "menu/MainMenu.h"
#include "rewards/GamePlayRewardManager.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace {

constexpr double kTimeLimit = 120.0; // s of game time, as a scenario's `drive autopilot` allows

struct Outcome {
    bool finished = false;
    bool touchedBarrier = false;
    double seconds = 0.0;
    engine::Vec3 position{0.0f};
};

class Drive {
public:
    Drive(int level, int vehicle)
        : session_(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt}),
          level_(session_.content().levels.at(static_cast<std::size_t>(level - 1))) {
        engine::Runtime& rt = session_.runtime();
        rt.store().writeInt(fmt::format("car{}", vehicle), 1);
        rt.store().writeInt("startpanel", 1);
        core::crossScene(rt).CurrentLevel = level;
        session_.start(core::kGamePlay);
    }

    // Drives until `done` says so, a barrier is touched or the time is up.
    template <class Done>
    Outcome run(gameplay::Autopilot::Mode mode, double limit, Done&& done) {
        engine::Runtime& rt = session_.runtime();
        auto* controls = rt.findObjectOfType<vehicle::VehicleControls>();
        if (!controls) return {};
        gameplay::Autopilot autopilot(rt, level_, *controls, mode);
        Outcome out;
        while (rt.time().time < limit) {
            // A gift's offer holds the car: the player says no thanks and drives on.
            if (auto* offers = rt.findObjectOfType<rewards::GamePlayRewardManager>())
                if (offers->rewardPannel && offers->rewardPannel->activeSelf()) offers->ClosePannel();
            autopilot.drive();
            rt.frame();
            out.touchedBarrier = autopilot.touchedBarrier();
            out.finished = autopilot.finished();
            if (done(autopilot) || out.touchedBarrier) break;
        }
        out.seconds = rt.time().time;
        if (auto* car = this->car()) out.position = car->transform().position();
        return out;
    }
    Outcome run(gameplay::Autopilot::Mode mode, double limit) {
        return run(mode, limit, [](const gameplay::Autopilot& a) { return a.finished(); });
    }

    engine::Runtime& runtime() { return session_.runtime(); }
    const levels::LevelData& level() const { return level_; }
    vehicle::VehicleController* car() { return session_.runtime().findObjectOfType<vehicle::VehicleController>(); }

private:
    app::GameSession session_;
    levels::LevelData level_;
};

struct Pick {
    int level;
    int vehicle;
};

void PrintTo(const Pick& p, std::ostream* os) { *os << "level " << p.level << ", vehicle " << p.vehicle; }

class EveryLevelWithEveryVehicle : public ::testing::TestWithParam<Pick> {};

TEST_P(EveryLevelWithEveryVehicle, FinishesWithoutTouchingABarrier) {
    Drive drive(GetParam().level, GetParam().vehicle);
    const Outcome out = drive.run(gameplay::Autopilot::Mode::FollowPath, kTimeLimit);
    const std::string where =
        fmt::format("after {:.1f} s at ({:.1f}, {:.1f})", out.seconds, out.position.x, out.position.z);
    EXPECT_FALSE(out.touchedBarrier) << where;
    EXPECT_TRUE(out.finished) << where;
}

std::vector<Pick> everyPick() {
    std::vector<Pick> picks;
    for (int level = 1; level <= core::kLevelCount; ++level)
        for (int vehicle = 1; vehicle <= core::kVehicleCount; ++vehicle) picks.push_back({level, vehicle});
    return picks;
}

INSTANTIATE_TEST_SUITE_P(Autopilot, EveryLevelWithEveryVehicle, ::testing::ValuesIn(everyPick()),
                         [](const ::testing::TestParamInfo<Pick>& param) {
                             return fmt::format("level{:02}_vehicle{}", param.param.level, param.param.vehicle);
                         });

// Without the finish trigger, which freezes the vehicle as soon as it
// touches the zone, the autopilot's own braking must bring it to rest with
// its origin in the small zone at the end of a parking bay.
// The steering of pure pursuit: the wheel angle of the circle from the rear
// axle, tangent to the heading, through the goal, as a share of full lock.
TEST(AutopilotSteering, FollowsTheCircleThroughTheGoal) {
    using engine::Vec2;
    constexpr float kWheelbase = 2.5f, kMaxSteer = 0.6f;
    struct Case {
        Vec2 goal;
        float steer;
    };
    // From the origin heading +z (+x to its right); a goal at (x, z) of distance L bends by
    // atan(2 wheelbase sin(alpha) / L), alpha its angle off the heading.
    for (const Case& c : {Case{{0, 10}, 0.0f}, Case{{0, 0}, 0.0f}, Case{{3, 4}, std::atan(0.6f) / kMaxSteer},
                          Case{{-3, 4}, -std::atan(0.6f) / kMaxSteer}, Case{{2, 0.5f}, 1.0f},
                          // A millimetre beside the axle: the tightest turn there is.
                          Case{{0.001f, 0}, 1.0f}, Case{{-0.001f, 0}, -1.0f}, Case{{0.0005f, 0}, 0.0f}}) {
        EXPECT_NEAR(gameplay::Autopilot::steerToward({0, 0}, {0, 1}, c.goal, kWheelbase, kMaxSteer), c.steer, 1e-5f)
            << c.goal.x << ", " << c.goal.y;
    }
}

TEST(AutopilotParking, ComesToRestInsideTheFinishZone) {
    for (int vehicle = 1; vehicle <= core::kVehicleCount; ++vehicle) {
        Drive drive(26, vehicle);
        drive.runtime().frame(); // the level is up and its finish trigger found
        for (gameplay::Finishscript* finish : drive.runtime().findObjectsOfType<gameplay::Finishscript>())
            finish->enabled = false;
        const Outcome out = drive.run(
            gameplay::Autopilot::Mode::FollowPath, kTimeLimit,
            [&](const gameplay::Autopilot& a) { return a.finished() && std::abs(drive.car()->speed()) < 0.05f; });
        EXPECT_FALSE(out.touchedBarrier) << "vehicle " << vehicle;
        EXPECT_TRUE(levels::Footprint::of(drive.level().finish).contains({out.position.x, out.position.z}))
            << "vehicle " << vehicle << " at rest at (" << out.position.x << ", " << out.position.z << ")";
    }
}

// A hairpin: 20 m up, a half circle of radius 10 m, 20 m back down.
std::vector<engine::Vec2> hairpin() {
    std::vector<engine::Vec2> points{{0.0f, 0.0f}};
    for (int i = 0; i <= 36; ++i) {
        const float a = glm::radians(5.0f * static_cast<float>(i));
        points.push_back({10.0f - 10.0f * std::cos(a), 20.0f + 10.0f * std::sin(a)});
    }
    points.push_back({20.0f, 0.0f});
    return points;
}

TEST(DrivingLine, SlowsForTheCurveAndStopsAtTheEnd) {
    const gameplay::SpeedPlan plan{.cruise = 12.0f, .lateralAccel = 3.0f, .braking = 2.5f};
    const gameplay::DrivingLine line(hairpin(), plan);
    const float arc = glm::pi<float>() * 10.0f;
    EXPECT_NEAR(line.length(), 40.0f + arc, 0.1f);
    EXPECT_NEAR(line.curvatureAt(20.0f + arc / 2.0f), 0.1f, 0.005f);
    EXPECT_NEAR(line.speedLimitAt(20.0f + arc / 2.0f), std::sqrt(3.0f * 10.0f), 0.2f);
    EXPECT_FLOAT_EQ(line.speedLimitAt(line.length()), 0.0f);
    // Braking at the planned rate from the curve's speed, and to the stop.
    EXPECT_NEAR(line.speedLimitAt(line.length() - 8.0f), std::sqrt(2.0f * 2.5f * 8.0f), 0.2f);
    EXPECT_GT(line.speedLimitAt(0.0f), line.speedLimitAt(19.5f));
}

TEST(DrivingLine, NearestStaysOnTheLegItIsAskedAbout) {
    const gameplay::DrivingLine line(hairpin(), {});
    // (10, 5) lies between both legs; the window decides which one counts.
    EXPECT_NEAR(line.nearest({10.0f, 5.0f}, 0.0f, 15.0f), 5.0f, 0.01f);
    EXPECT_NEAR(line.nearest({10.0f, 5.0f}, 40.0f, line.length()), line.length() - 5.0f, 0.01f);
    // Before the start and past the end the line runs on straight.
    EXPECT_NEAR(line.nearest({0.0f, -3.0f}, -10.0f, 5.0f), -3.0f, 0.01f);
    EXPECT_NEAR(line.pointAt(line.length() + 2.0f).y, -2.0f, 0.01f);
}

// In level 1 the wall behind the spawn is nearest, so the car backs into it;
// in level 20 the truck has a side wall nearest and turns into it.
TEST(AutopilotCrash, DrivesIntoTheNearestBarrier) {
    for (const Pick run : {Pick{1, 1}, Pick{20, 5}}) {
        Drive drive(run.level, run.vehicle);
        const Outcome out = drive.run(gameplay::Autopilot::Mode::Crash, 30.0);
        EXPECT_TRUE(out.touchedBarrier) << "level " << run.level << " vehicle " << run.vehicle;
        EXPECT_FALSE(out.finished);
    }
}

} // namespace
