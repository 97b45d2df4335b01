// The small scene behaviours, each on a bare runtime.
#include "engine/Runtime.h"
#include "gameplay/KitRecords.h"
#include "gameplay/SmallBehaviours.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

// A runtime whose only scene has an empty builder, so the behaviours under test meet just the
// objects each test creates.
struct Bare : ::testing::Test {
    engine::Runtime rt{{{0, "Test", [](engine::Runtime&) {}}}};
    void SetUp() override { rt.boot(0); }
};

TEST_F(Bare, ParagliderRisesOnlyAboveFiveAndDropsBackEveryFrame) {
    GameObject& glider = rt.createObject("glider");
    auto& motor = glider.addComponent<gameplay::CarMotor>();
    auto& animator = glider.addComponent<engine::Animator>();
    glider.addComponent<gameplay::Paraglider>().paraglider = animator;
    // The limit itself does not count: 5.0 stays down and 5.01 rises. Going from 6.0 back to 5.0
    // at the end shows that the flag is set anew each frame and does not stick.
    for (auto [speed, rise] : {std::pair{5.0f, false}, {5.01f, true}, {4.0f, false}, {6.0f, true}, {5.0f, false}}) {
        motor.velocity = speed;
        rt.frame();
        EXPECT_EQ(animator.getBool("Rise"), rise) << "at " << speed;
    }
}

TEST_F(Bare, PlayerTrackerFollowsTheVehicleInTheFrameTheCharacterGetsIn) {
    GameObject& camera = rt.createObject("camera");
    auto& target = camera.addComponent<gameplay::CamTarget>();
    GameObject& person = rt.createObject("person");
    auto& character = person.addComponent<gameplay::PhysicsCharacterController>();
    GameObject& car = rt.createObject("car");
    character.targetCar = car.addComponent<gameplay::CarModelControl>();
    auto& tracker = camera.addComponent<gameplay::PlayerTracker>();
    tracker.camTarget = target;
    tracker.playerController = character;

    rt.frame();
    EXPECT_EQ(target.target.get(), &person);
    // One frame has to be enough for the change, so the camera does not spend a further frame on
    // the person who has got in.
    character.insideVehicle = true;
    rt.frame();
    EXPECT_EQ(target.target.get(), &car);
}

TEST_F(Bare, LookAtTurnsTowardTheTargetAndIgnoresADestroyedOne) {
    GameObject& eye = rt.createObject("eye");
    GameObject& thing = rt.createObject("thing");
    // The target lies along +x from the eye, so facing it makes the x part of the forward vector
    // 1.
    thing.transform().setPosition({10.0f, 0.0f, 0.0f});
    eye.addComponent<gameplay::LookAt>().target = thing;
    rt.frame();
    EXPECT_NEAR(eye.transform().forward().x, 1.0f, 1e-5f);
    rt.destroy(thing);
    rt.frame();
    rt.frame(); // nothing to look at: stays as it was
    EXPECT_NEAR(eye.transform().forward().x, 1.0f, 1e-5f);
}

TEST(RootMotionOff, LeavingTheStateAlwaysSwitchesRootMotionOn) {
    engine::Runtime rt{{{0, "Test", [](engine::Runtime&) {}}}};
    rt.boot(0);
    auto& animator = rt.createObject("animated").addComponent<engine::Animator>();
    animator.addState("Idle");
    animator.addState("Climb", {std::make_shared<gameplay::RootMotionOff>()});
    // Starts as false, so the true expected at the end cannot come from restoring the earlier
    // value: leaving the state sets it outright.
    animator.applyRootMotion = false;
    animator.play("Climb");
    EXPECT_FALSE(animator.applyRootMotion);
    animator.play("Idle");
    EXPECT_TRUE(animator.applyRootMotion);
}

// Checks the defaults of a record nobody has filled in: y is up, it is not the driver's entry, and
// the seat height is zero.
TEST(KitRecords, ANewEntryPointHingesAboutTheWorldsUp) {
    const gameplay::EntryPoint entry;
    EXPECT_EQ(entry.hingeAxis, engine::Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(entry.driver);
    EXPECT_EQ(entry.seatHeight, 0.0f);
}

} // namespace
