// A level's end through real physics: driving into the finish zone completes
// the level, driving into a barrier fails it, each once.
#include "app/GameSession.h"
#include "content/GameContent.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "engine/Ui.h"
#include "gameplay/Autopilot.h"
#include "gameplay/GameManager.h"
#include "levels/LevelFile.h"
#include "levels/Medals.h"
#include "menu/MainMenu.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

class LevelOutcome : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
        rt().store().writeInt("car1", 1);
        rt().store().writeInt("startpanel", 1);
        core::crossScene(rt()).CurrentLevel = 1;
        session_->start(core::kGamePlay);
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
    engine::GameObject& car() { return rt().findObjectOfType<vehicle::VehicleController>()->gameObject(); }
    // Level 1 bends a little: the autopilot steers the vehicle into its
    // finish zone. Returns the frames until the finish froze it.
    int driveIntoTheFinish() {
        const levels::LevelData level = levels::readLevelFile(
            std::filesystem::path(DRIVE_ASSET_DIR) / "levels" / "level01.json",
            content::largestOf(content::readVehicles(std::filesystem::path(DRIVE_ASSET_DIR) / "vehicles.json")));
        gameplay::Autopilot pilot(rt(), level, controls());
        const int frames = until(
            [&] {
                if (body().isKinematic) return true;
                pilot.drive();
                return false;
            },
            60 * 30);
        controls().throttle = controls().brake = controls().steer = 0.0f; // the test drives on by hand
        return frames;
    }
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
    const int toFinish = driveIntoTheFinish();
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
    EXPECT_FALSE(rt().store().contains("BestTime1")) << "a crash keeps no time";
}

TEST_F(LevelOutcome, ASecondBarrierContactDoesNothing) {
    controls().throttle = -1.0f;
    ASSERT_LT(until([&] { return active("crashh"); }, 60 * 10), 60 * 10);
    frames(91); // released; the crash picture is gone
    ASSERT_FALSE(body().isKinematic);
    // Back on the controls and into the wall again.
    rt().findAllNamed("vehicleControls")[0]->setActive(true);
    controls().throttle = 1.0f;
    frames(60);
    controls().throttle = -1.0f;
    for (int i = 0; i < 240; ++i) {
        rt().frame();
        ASSERT_FALSE(active("crashh")) << "a second crash was handled";
        ASSERT_FALSE(body().isKinematic);
    }
}

TEST_F(LevelOutcome, ASecondEntryIntoTheFinishZoneDoesNothing) {
    ASSERT_LT(driveIntoTheFinish(), 60 * 30);
    frames(3 * 60 + 1); // completed and released
    ASSERT_FALSE(body().isKinematic);
    EXPECT_EQ(rt().store().readInt("RateUs"), 1);
    rt().findAllNamed("vehicleControls")[0]->setActive(true);
    const float frozenAt = car().transform().position().z;
    controls().throttle = -1.0f; // a few metres back out of the zone (short of the wall behind)...
    frames(60);
    controls().throttle = 0.0f;
    frames(90);
    ASSERT_LT(car().transform().position().z, frozenAt - 1.0f);
    ASSERT_FALSE(active("crashh"));
    controls().throttle = 1.0f; // ...and in again, stopping before the wall beyond
    for (int i = 0; i < 300 && car().transform().position().z < frozenAt + 1.0f; ++i) {
        rt().frame();
        ASSERT_FALSE(body().isKinematic) << "a second finish was handled";
    }
    controls().throttle = 0.0f;
    controls().brake = 1.0f;
    for (int i = 0; i < 60; ++i) {
        rt().frame();
        ASSERT_FALSE(active("crashh")) << "ran on into the wall beyond the zone at z "
                                       << car().transform().position().z;
        ASSERT_FALSE(body().isKinematic) << "a second finish was handled";
    }
    ASSERT_FALSE(active("crashh"));
    EXPECT_GT(car().transform().position().z, frozenAt) << "the car went back into the zone";
    EXPECT_EQ(rt().store().readInt("RateUs"), 1) << "the completion ran once";
}

TEST_F(LevelOutcome, ObjectsWithoutTheirTagsTriggerNothing) {
    // An untagged box dropped into the finish zone, another one in the car's way.
    engine::GameObject* zone = nullptr;
    for (engine::GameObject* o : rt().findAllNamed("FinishZone"))
        if (o->activeInHierarchy()) zone = o;
    ASSERT_NE(zone, nullptr);
    engine::GameObject& crate = rt().createObject("crate");
    crate.transform().setPosition(zone->transform().position() + engine::Vec3{0.0f, 3.0f, 0.0f});
    crate.addComponent<physics::RigidBody>().mass = 20.0f;
    crate.addComponent<physics::BoxCollider>();
    engine::GameObject& post = rt().createObject("post");
    post.transform().setPosition(car().transform().position() + car().transform().forward() * 5.0f +
                                 engine::Vec3{0.0f, 0.75f, 0.0f});
    post.addComponent<physics::BoxCollider>().size = {3.0f, 1.5f, 0.5f};
    frames(120); // the crate falls through the zone onto the ground
    EXPECT_FALSE(body().isKinematic);

    controls().throttle = 1.0f; // into the untagged post
    frames(120);
    EXPECT_FALSE(active("crashh")) << "an untagged object is no barrier";
    EXPECT_FALSE(body().isKinematic);
}

// The complete panel's summary: the level, the drive's time from the first
// press of GAS to the finish (not the seconds before the player moved, nor the
// celebration, nor the drive on after the release), what it earned, and the
// time kept as the level's best.
TEST_F(LevelOutcome, TheCompletePanelSaysTheLevelTheTimeAndWhatWasEarned) {
    frames(150); // the player looks around before driving off
    const int toFinish = driveIntoTheFinish();
    ASSERT_LT(toFinish, 60 * 30);
    frames(3 * 60 + 40);
    ASSERT_TRUE(active("CompletePanel"));
    auto shown = [&](const char* name) { return rt().findAllNamed(name)[0]->getComponent<engine::Text>()->text; };
    const std::string summary = shown("completeSummary");
    // The first frame's press moves the car from the next frame on; the
    // finish's own frame is not counted.
    const int ms = rt().store().readInt("BestTime1");
    EXPECT_NEAR(ms, (toFinish - 2) * 1000 / 60, 2);
    EXPECT_EQ(summary, fmt::format("Level 1 - 0:{:02}.{}\nEarned: level 2 open", ms / 1000, ms / 100 % 10));
    const levels::Medal medal = levels::medalFor(ms, session_->content().levels[0].medals);
    EXPECT_EQ(medal, levels::Medal::Silver) << "the autopilot's own pace: gold lies a little under it";
    EXPECT_EQ(shown("completeBest"), "Silver medal! New best!") << "a first completion";
    ASSERT_FALSE(body().isKinematic); // released three seconds after the finish...
    frames(120);                      // ...and that time is no part of the drive
    EXPECT_EQ(shown("completeSummary"), summary);
    EXPECT_EQ(rt().store().readInt("BestTime1"), ms);
    // "Next level" moves the current level on while the panel stays up until
    // the next scene is there: the panel still speaks of the level done.
    ASSERT_TRUE(rt().findAllNamed("nextLevelBtn")[0]->getComponent<engine::Button>()->press());
    for (int i = 0; i < 20 && active("CompletePanel"); ++i) {
        frames(1);
        if (active("CompletePanel")) {
            EXPECT_EQ(shown("completeSummary"), summary) << "frame " << i;
        }
    }
}

// A best time is replaced only by a faster completion.
TEST_F(LevelOutcome, OnlyAFasterCompletionReplacesTheBestTime) {
    struct Case {
        int storedMs;
        bool replaced;
    };
    for (const Case c : {Case{60000, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.storedMs);
        rt().store().writeInt("BestTime1", c.storedMs);
        session_->start(core::kGamePlay);
        frames(30);
        ASSERT_LT(driveIntoTheFinish(), 60 * 30);
        frames(3 * 60 + 40);
        const int ms = rt().store().readInt("BestTime1");
        const std::string line = rt().findAllNamed("completeBest")[0]->getComponent<engine::Text>()->text;
        if (c.replaced) {
            EXPECT_LT(ms, c.storedMs);
            EXPECT_EQ(line, fmt::format("Silver medal! New best! {:.2f} s faster", (c.storedMs - ms) / 1000.0));
        } else {
            EXPECT_EQ(ms, c.storedMs);
            EXPECT_EQ(line, "Silver medal! Best: 0:01.0") << "the medal this drive earned, beside the best";
        }
    }
}

} // namespace
