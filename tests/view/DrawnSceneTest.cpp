// What the scene builders hand the view: every level with its blocks, gifts
// and finish, the vehicle copy the level places, the menu's turntable, each
// refreshed at a load and reading empty once its objects are gone; and the
// world painter drawing from it alone.
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "core/WorldViewModel.h"
#include "menu/MainMenu.h"
#include "render/ShapeSink.h"
#include "view/CameraRig.h"
#include "view/WorldPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Counts what the painter lists.
class CountingSink final : public render::ShapeSink {
public:
    void drawShape(render::Shape, const glm::mat4&, glm::vec4) override { ++shapes; }
    void drawGround(glm::vec4, glm::vec4, float) override { ++grounds; }
    void drawStripes(const glm::mat4&, glm::vec4, glm::vec4, float) override { ++stripes; }
    void drawContactShadow(glm::vec3, glm::vec2, float, float) override { ++shadows; }
    int shapes = 0, grounds = 0, stripes = 0, shadows = 0;
};

long shownCount(const std::vector<core::ObjectRef>& refs) {
    return std::count_if(refs.begin(), refs.end(), [](const core::ObjectRef& r) { return core::shown(r); });
}

// Gives each test a fresh game session, reached through rt() and drawn(). SetUp() does not call
// start(), so a test calls play() first.
class DrawnScene : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
        rt().store().writeInt("startpanel", 1);
    }
    engine::Runtime& rt() { return session_->runtime(); }
    const core::WorldViewModel& drawn() const { return session_->drawn(); }
    // Level and vehicle count from 1, the scene's lists from 0: play(7, 3) writes car3 and sets
    // level 7, and the vehicle placed is Cars[2]. The store and CurrentLevel are set before
    // start() so that the scene finds them when it is built.
    void play(int level, int vehicle) {
        rt().store().writeInt("car" + std::to_string(vehicle), 1);
        core::crossScene(rt()).CurrentLevel = level;
        session_->start(core::kGamePlay);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().frame();
    }
    // Uses a new sink and painter each time, with the same last argument, so two results can be
    // compared for what changed in the scene between them.
    CountingSink paint() {
        CountingSink sink;
        view::WorldPainter(session_->content(), drawn()).draw(sink, 1.0);
        return sink;
    }
    std::unique_ptr<app::GameSession> session_;
};

TEST_F(DrawnScene, GamePlayHandsOverEveryLevelAndTheVehiclePlaced) {
    play(7, 3);
    const auto& levels = drawn().levels();
    // Asserted, since the loop below indexes the content's levels with the same i.
    ASSERT_EQ(levels.size(), session_->content().levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const levels::LevelData& data = session_->content().levels[i];
        SCOPED_TRACE(data.number);
        EXPECT_EQ(levels[i].index, data.number - 1);
        EXPECT_EQ(levels[i].title, data.title);
        // The view splits a level's barriers into two lists, so only their sum can be held against
        // the level's data.
        EXPECT_EQ(levels[i].barriers.size() + levels[i].walls.size(), data.barriers.size());
        EXPECT_EQ(levels[i].gifts.size(), data.gifts.size());
        EXPECT_TRUE(levels[i].finishZone);
        // Only the level played is on.
        EXPECT_EQ(core::shown(levels[i].root), data.number == 7);
    }
    // The copy the level placed, drawn as the vehicle it is a copy of.
    ASSERT_EQ(drawn().vehicles().size(), 1u);
    const core::ShownVehicle& on = drawn().vehicles().front();
    ASSERT_TRUE(core::shown(on.object));
    EXPECT_EQ(on.index, 2);
    EXPECT_EQ(on.object->name(), "Cars[2] (copy)");
    EXPECT_FALSE(drawn().showroom());
}

TEST_F(DrawnScene, ALoadRefreshesItAndWhatWasDestroyedReadsEmpty) {
    play(2, 1);
    // Copies of the refs, not references into drawn(), whose lists are filled anew by the load.
    // Index 1 is level 2.
    const core::ObjectRef oldRoot = drawn().levels()[1].root;
    const core::ObjectRef oldCar = drawn().vehicles().front().object;
    rt().loadScene(core::kGamePlay); // a retry
    frames(3);
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldCar);
    EXPECT_EQ(drawn().levels().size(), session_->content().levels.size());
    EXPECT_EQ(drawn().vehicles().size(), 1u);

    rt().loadScene(core::kMenu);
    frames(3);
    // One model serves both scenes: loading the menu empties the drive's lists as well as filling
    // the showroom.
    EXPECT_TRUE(drawn().levels().empty());
    EXPECT_TRUE(drawn().vehicles().empty());
    ASSERT_TRUE(drawn().showroom());
    EXPECT_EQ(drawn().showroom()->vehicles.size(), session_->content().vehicles.size());
    EXPECT_TRUE(core::shown(drawn().showroom()->flag));
    EXPECT_EQ(shownCount(drawn().cameras()), 1); // the menu's orbiting camera
}

TEST_F(DrawnScene, ThePainterStopsDrawingWhatIsDestroyedOrSwitchedOff) {
    play(1, 1);
    const CountingSink before = paint();
    EXPECT_EQ(before.grounds, 1);
    EXPECT_EQ(before.stripes, 1); // the one finish zone on
    engine::GameObject& car = *rt().findAllNamed("Cars[0] (copy)").front();
    // Makes sure the object found by name is the one handed to the painter, or the lower counts
    // below would prove nothing about it.
    ASSERT_EQ(drawn().vehicles().front().object.get(), &car);
    const int vehicleShadows = 1;
    rt().destroy(car);
    frames(1);
    // The entry stays in the list after the destroy with an empty ref, so front() is still valid,
    // but a reader must test the ref before using it.
    EXPECT_FALSE(drawn().vehicles().front().object);
    const CountingSink gone = paint();
    EXPECT_LT(gone.shapes, before.shapes);
    EXPECT_EQ(gone.shadows, before.shadows - vehicleShadows);

    // The level switched off: no road, finish or blocks, only the ground.
    rt().findAllNamed("Levels[0]").front()->setActive(false);
    const CountingSink off = paint();
    EXPECT_EQ(off.stripes, 0);
    // Zero can be expected only because the car is already gone; the ground goes through
    // drawGround and is not counted among the shapes.
    EXPECT_EQ(off.shapes, 0);
    EXPECT_EQ(off.grounds, 1);
}

TEST_F(DrawnScene, ACopyOfTheCelebrationIsDrawnAndOtherCopiesAreNot) {
    play(1, 1);
    const int before = paint().shapes;
    const engine::GameObject& effect = *rt().findAllNamed("particles").front();
    rt().instantiate(effect, {0.0f, 2.0f, 0.0f}, engine::identityRotation());
    const engine::GameObject& ground = *rt().findAllNamed("Ground").front();
    rt().instantiate(ground, {0.0f, 0.0f, 0.0f}, engine::identityRotation());
    // No frame has run since instantiate, so the copy is listed at once, without waiting for a
    // load.
    ASSERT_EQ(drawn().celebrations().size(), 1u);
    EXPECT_EQ(drawn().celebrations().front()->name(), "particles (copy)");
    EXPECT_EQ(drawn().vehicles().size(), 1u);
    // Both copies were made before this paint, so exactly 80 more also shows that the ground's
    // copy adds no shape.
    EXPECT_EQ(paint().shapes, before + 80); // its confetti
}

TEST_F(DrawnScene, TheCameraFollowsTheFinishCameraOnceItIsOn) {
    play(1, 1);
    view::CameraRig rig;
    const engine::Vec3 chase = rig.update(drawn(), 1.0f / 60.0f).position;
    EXPECT_GT(glm::distance(chase, drawn().vehicles().front().object->transform().position()), 2.0f);
    engine::GameObject& finishCamera = *rt().findAllNamed("cameraRotate").front();
    finishCamera.setActive(true);
    // Exact equality after a single update of 1/60 s: the rig takes the finish camera's position
    // at once instead of easing towards it from the chase.
    EXPECT_EQ(rig.update(drawn(), 1.0f / 60.0f).position, finishCamera.transform().position());
}

} // namespace
