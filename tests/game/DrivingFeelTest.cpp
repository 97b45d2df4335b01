// The player's steering through the real gameplay scene: a held arrow key
// turns the wheels in over time, an analogue input sets them at once.
#include "app/GameSession.h"
#include "content/GameContent.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "menu/MainMenu.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <gtest/gtest.h>

namespace {

class DrivingFeel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime& rt = session_.runtime();
        rt.store().writeInt("car1", 1);
        rt.store().writeInt("startpanel", 1);
        core::crossScene(rt).CurrentLevel = 3;
        session_.start(core::kGamePlay);
        for (int i = 0; i < 30; ++i) rt.frame(); // settled on its wheels, at rest
        controls_ = rt.findObjectOfType<vehicle::VehicleControls>();
        car_ = rt.findObjectOfType<vehicle::VehicleController>();
        ASSERT_TRUE(controls_ && car_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session_.runtime().frame();
    }

    app::GameSession session_{app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt}};
    vehicle::VehicleControls* controls_ = nullptr;
    vehicle::VehicleController* car_ = nullptr;
};

TEST_F(DrivingFeel, AHeldArrowKeyTurnsTheWheelsInOverAThirdOfASecond) {
    engine::Input& input = session_.runtime().input();
    input.pressKey(engine::Key::Right);
    frames(6);
    EXPECT_NEAR(car_->steer(), 1.0f / 3.0f, 0.02f) << "0.1 s in";
    frames(14);
    EXPECT_NEAR(car_->steer(), 1.0f, 1e-4f) << "full lock at rest";
    input.releaseKey(engine::Key::Right);
    frames(3);
    EXPECT_NEAR(car_->steer(), 2.0f / 3.0f, 0.02f) << "back to the centre at twice the rate";
}

// Arrows and W A S D drive alike; Space brakes.
TEST_F(DrivingFeel, EachDrivingKeyReachesThePedals) {
    using engine::Key;
    struct Case {
        Key key;
        float throttle, brake;
    };
    engine::Input& input = session_.runtime().input();
    for (const Case c : {Case{Key::Up, 1, 0}, Case{Key::W, 1, 0}, Case{Key::Down, -1, 0}, Case{Key::S, -1, 0},
                         Case{Key::Space, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        input.pressKey(c.key);
        frames(1);
        EXPECT_EQ(car_->throttle(), c.throttle);
        EXPECT_EQ(car_->brake(), c.brake);
        input.releaseKey(c.key);
        frames(1);
        EXPECT_EQ(car_->throttle(), 0.0f);
        EXPECT_EQ(car_->brake(), 0.0f);
    }
}

TEST_F(DrivingFeel, AnAnalogueInputIsTakenAsItIs) {
    controls_->steerIsAnalogue = true;
    controls_->steer = -0.6f;
    frames(1);
    EXPECT_NEAR(car_->steer(), -0.6f, 1e-4f);
    controls_->steerIsAnalogue = false; // the same value held as a digital target is turned toward
    controls_->steer = 0.6f;
    frames(1);
    EXPECT_LT(car_->steer(), 0.0f);
}

// From there it turns in at the key's rate (a third of a second to full
// lock), not at once as the analogue input would.
TEST_F(DrivingFeel, AKeyTakingOverFromTheAnalogueInputStartsWhereTheWheelsAre) {
    controls_->steerIsAnalogue = true;
    controls_->steer = 0.9f;
    frames(1);
    session_.runtime().input().pressKey(engine::Key::Right);
    frames(1);
    EXPECT_GT(car_->steer(), 0.9f);
    EXPECT_LE(car_->steer(), 1.0f);
    session_.runtime().input().releaseKey(engine::Key::Right);
    controls_->steer = 0.2f;
    frames(1);
    session_.runtime().input().pressKey(engine::Key::Right);
    frames(1);
    EXPECT_NEAR(car_->steer(), 0.2f + (1.0f / 60.0f) / 0.3f, 0.01f);
}

} // namespace
