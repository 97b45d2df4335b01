// A level's end through real physics: driving into the finish zone completes
// the level, driving into a barrier fails it, each once.
#include "app/GameSession.h"
#include "gameplay/GameManager.h"
#include "menu/MainMenu.h"
#include "physics/RigidBody.h"
#include "scenes/SceneIndex.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <gtest/gtest.h>

namespace {

class LevelOutcome : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
        rt().statics().resetAll();
        rt().store().writeInt("car1", 1);
        rt().store().writeInt("startpanel", 1);
        menu::MainMenu::CurrentLevel = 1;
        session_->start(scenes::kGamePlay);
        frames(30);
    }
    engine::Runtime& rt() { return session_->runtime(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().frame();
    }
    bool active(const char* name) {
        for (engine::GameObject* o : rt().findAllNamed(name))
            if (o->activeSelf()) return true;
        return false;
    }
    vehicle::VehicleControls& controls() { return *rt().findObjectOfType<vehicle::VehicleControls>(); }
    physics::RigidBody& body() { return *rt().findObjectOfType<vehicle::VehicleController>()->body(); }
    // Frames until `done` holds, at most `limit`; returns the frames run.
    template <class Done>
    int until(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            rt().frame();
        }
        return limit;
    }
    std::unique_ptr<app::GameSession> session_;
};

TEST_F(LevelOutcome, DrivingIntoTheFinishZoneCompletesTheLevel) {
    controls().throttle = 1.0f;
    const int toFinish = until([&] { return body().isKinematic; }, 60 * 30);
    ASSERT_LT(toFinish, 60 * 30) << "never reached the finish zone";
    EXPECT_FALSE(active("CompletePanel"));
    frames(3 * 60 - 1);
    EXPECT_TRUE(body().isKinematic) << "frozen for the whole three seconds";
    frames(2);
    EXPECT_FALSE(body().isKinematic);
    EXPECT_FALSE(active("vehicleControls"));
    EXPECT_EQ(rt().store().readInt("LevelCompleted"), 1);
    EXPECT_FALSE(active("CompletePanel"));
    frames(31);
    EXPECT_TRUE(active("CompletePanel"));
    EXPECT_TRUE(active("cameraRotate"));
    EXPECT_TRUE(active("particles (copy)"));
}

TEST_F(LevelOutcome, DrivingIntoABarrierFailsTheLevelOnce) {
    controls().throttle = -1.0f; // the back wall stands 6 m behind the spawn
    const int toCrash = until([&] { return active("crashh"); }, 60 * 10);
    ASSERT_LT(toCrash, 60 * 10) << "never touched the barrier";
    EXPECT_TRUE(body().isKinematic);
    EXPECT_FALSE(active("vehicleControls"));
    frames(90);
    EXPECT_FALSE(active("crashh"));
    EXPECT_FALSE(body().isKinematic);
    EXPECT_FALSE(active("FailedPanel"));
    frames(91);
    EXPECT_TRUE(active("FailedPanel"));
    EXPECT_EQ(rt().store().readInt("LevelCompleted"), 0);
}

} // namespace
