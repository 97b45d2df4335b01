// The gameplay scene on real physics: the placed vehicle stands on the ground
// at its spawn point, drives when the on-screen controls say so, and the 29
// levels not chosen cost the physics world nothing.
#include "ads/AdsManager.h"
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "gameplay/GameManager.h"
#include "menu/MainMenu.h"
#include "physics/PhysicsSystem.h"
#include "rewards/GamePlayRewardManager.h"
#include "rewards/MenuRewardManager.h"
#include "rewards/RewardManager.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <gtest/gtest.h>

namespace {

class GamePlayScene : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    }
    engine::Runtime& rt() { return session_->runtime(); }
    void play(int level, int vehicle) {
        rt().store().writeInt("car" + std::to_string(vehicle), 1);
        core::crossScene(rt()).CurrentLevel = level;
        session_->start(core::kGamePlay);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().frame();
    }
    engine::GameObject* car() {
        auto* controller = rt().findObjectOfType<vehicle::VehicleController>();
        return controller ? &controller->gameObject() : nullptr;
    }
    std::unique_ptr<app::GameSession> session_;
};

TEST_F(GamePlayScene, PlacedVehicleSettlesOnTheGroundAtTheSpawnPoint) {
    play(3, 2);
    frames(120);
    engine::GameObject* placed = car();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->name(), "Cars[1] (copy)");
    EXPECT_EQ(rt().findAllOfType("VehicleController").size(), 6u); // five templates and the copy
    const engine::Vec3 p = placed->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.2f);
    EXPECT_NEAR(p.y, 0.0f, 0.15f); // the origin is at the tyres' contact with the ground
}

TEST_F(GamePlayScene, OnScreenControlsDriveTheVehicleAndHiddenControlsLetGo) {
    play(1, 1);
    frames(60);
    auto* controls = rt().findObjectOfType<vehicle::VehicleControls>();
    ASSERT_NE(controls, nullptr);
    controls->throttle = 1.0f;
    frames(90);
    const float z = car()->transform().position().z;
    EXPECT_GT(z, 3.0f);
    EXPECT_NEAR(car()->transform().position().x, 0.0f, 0.5f); // straight ahead

    controls->gameObject().setActive(false);
    EXPECT_EQ(rt().findObjectOfType<vehicle::VehicleController>()->throttle(), 0.0f);
}

TEST_F(GamePlayScene, OnlyTheChosenLevelIsInThePhysicsWorld) {
    play(5, 1);
    frames(1);
    const std::size_t inWorld = physics::PhysicsSystem::of(rt()).world().objectsInWorld();
    // ground + one level's barriers and finish zone + the placed vehicle
    EXPECT_LT(inWorld, 20u);
    EXPECT_GT(inWorld, 3u);
}

} // namespace

namespace {

// The values that cross scenes belong to a session: a second session in the
// same process starts from their first values and changes nothing of the first,
// and each reaches its own managers.
TEST(CrossSceneState, TwoSessionsInOneProcessNeverShareTheirValues) {
    app::GameSession first(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    first.runtime().store().writeInt("car1", 1);
    core::crossScene(first.runtime()).CurrentLevel = 7;
    first.start(core::kGamePlay);
    first.runtime().frame();
    EXPECT_EQ(core::crossScene(first.runtime()).flevelno, 7);
    EXPECT_TRUE(core::crossScene(first.runtime()).carrier_Bool);

    app::GameSession second(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    const engine::SessionValues& byName = second.runtime().sessionValues();
    for (const char* name : {"MainMenu.CurrentLevel", "GameManager.flevelno"})
        EXPECT_EQ(byName.find(name)->get(), engine::Value(std::int64_t{0})) << name;
    EXPECT_EQ(byName.find("GameManager.carrier_Bool")->get(), engine::Value(false));

    ASSERT_TRUE(byName.find("MainMenu.CurrentLevel")->set(engine::Value(std::int64_t{3})));
    EXPECT_EQ(core::crossScene(second.runtime()).CurrentLevel, 3);
    EXPECT_EQ(core::crossScene(first.runtime()).CurrentLevel, 7);

    // So do the managers each reaches through `instance`.
    second.start(core::kMenu);
    second.runtime().frame();
    first.runtime().frame();
    auto belongsTo = [](engine::Runtime& rt, const engine::Component* held) { return held && &held->runtime() == &rt; };
    EXPECT_TRUE(belongsTo(first.runtime(), rewards::GamePlayRewardManager::instance(first.runtime()).get()));
    EXPECT_FALSE(rewards::GamePlayRewardManager::instance(second.runtime()));
    EXPECT_TRUE(belongsTo(second.runtime(), menu::MainMenu::instance(second.runtime()).get()));
    EXPECT_TRUE(belongsTo(second.runtime(), rewards::MenuRewardManager::instance(second.runtime()).get()));
    EXPECT_FALSE(menu::MainMenu::instance(first.runtime()));
    for (app::GameSession* session : {&first, &second}) {
        engine::Runtime& rt = session->runtime();
        EXPECT_TRUE(belongsTo(rt, rewards::RewardManager::instance(rt).get()));
        EXPECT_TRUE(belongsTo(rt, ads::AdsManager::instance(rt).get()));
    }
}

} // namespace
