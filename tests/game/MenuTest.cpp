// What a scenario cannot see of the menu: the orbit camera's maths and poses,
// and the device services, audio and vehicle settings the menu drives.
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "engine/HeadlessDevice.h"
#include "menu/MainMenu.h"
#include "menu/ShareNetwork.h"
#include "menu/roundCam.h"
#include "vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vec3;
using menu::roundCam;

// Compares component by component with an absolute tolerance, so a failure names the axis that is
// off.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An angle beyond a full turn is moved one turn back towards zero, then limited to min..max: -370
// becomes -10, which lies within -20..80 and stays.
TEST(ClampAngle, FoldsOneTurnAtMostThenLimits) {
    struct Case {
        float angle, min, max, expected;
    };
    // The limits of ±1000 keep the clamp out of play, so the folding shows alone: -800 becomes
    // -440, where a second turn would give -80, and 725 becomes 365. Exactly -360 and 360 are left
    // as they are, since only angles past a full turn fold.
    for (const Case c : {Case{-370.0f, -20.0f, 80.0f, -10.0f}, Case{370.0f, -20.0f, 80.0f, 10.0f},
                         Case{-20.5f, -20.0f, 80.0f, -20.0f}, Case{80.5f, -20.0f, 80.0f, 80.0f},
                         Case{-360.0f, -1000.0f, 1000.0f, -360.0f}, Case{360.0f, -1000.0f, 1000.0f, 360.0f},
                         Case{-800.0f, -1000.0f, 1000.0f, -440.0f}, Case{725.0f, -1000.0f, 1000.0f, 365.0f},
                         // a start pitch read as 350 (that is -10) is not unfolded: it clamps to the top
                         Case{350.0f, -20.0f, 80.0f, 80.0f}})
        EXPECT_FLOAT_EQ(roundCam::ClampAngle(c.angle, c.min, c.max), c.expected) << "angle " << c.angle;
}

// Checks the two static helpers without a runtime; the rotation made by the first is what the
// second takes to place the camera.
TEST(OrbitPose, StandsDistanceBehindTheTargetAndLooksAtIt) {
    const Vec3 centre{1.0f, 2.0f, 3.0f};
    struct Case {
        float yaw, pitch;
        Vec3 offset;
    };
    // With distance 5, pitch 30 lifts the camera by 5 sin 30 = 2.5 and leaves 5 cos 30 = 4.3301
    // behind the target. At yaw 180 "behind" is +z, and a negative pitch puts the camera below the
    // target.
    for (const Case c : {Case{0.0f, 0.0f, {0.0f, 0.0f, -5.0f}}, Case{90.0f, 0.0f, {-5.0f, 0.0f, 0.0f}},
                         Case{0.0f, 30.0f, {0.0f, 2.5f, -4.3301f}}, Case{180.0f, -20.0f, {0.0f, -1.7101f, 4.6985f}}}) {
        const engine::Quat rotation = roundCam::orbitRotation(c.yaw, c.pitch);
        const Vec3 position = roundCam::orbitPosition(rotation, 5.0f, centre);
        expectNear(position, centre + c.offset);
        expectNear(rotation * engine::kForward, glm::normalize(centre - position));
    }
}

// A camera orbiting a target in a bare runtime on the given platform.
struct Orbit : ::testing::Test {
    // One scene with an empty builder, so nothing but the objects made in SetUp takes part.
    engine::Runtime rt{{{0, "Test", [](engine::Runtime&) {}}}};
    GameObject* target = nullptr;
    GameObject* camera = nullptr;
    roundCam* orbit = nullptr;

    // The camera gets pitch 10 and yaw 30 before the component is added and before a frame runs,
    // because the orbit takes its starting angles from the camera's own orientation.
    void SetUp() override {
        rt.boot(0);
        target = &rt.createObject("target");
        camera = &rt.createObject("camera");
        camera->transform().setEulerAngles({10.0f, 30.0f, 0.0f});
        orbit = &camera->addComponent<roundCam>();
        orbit->target = *target;
    }
    // The orbit's private state, read as tools read it.
    float field(const char* name) const {
        // Looks the field up by its registered name, so renaming it breaks these tests at run time
        // and not at compile time. std::get throws if the value is not held as a double.
        return static_cast<float>(std::get<double>(roundCam::typeInfo().field(name)->get(*orbit)));
    }
    float yawValue() const { return field("x"); }
    float pitch() const { return field("y"); }
};

TEST_F(Orbit, StartsFromItsOwnOrientationAndTurnsFiveDegreesASecondAtSpeedOne) {
    orbit->rotationSpeed = 1.0f;
    rt.frame();
    EXPECT_NEAR(pitch(), 10.0f, 1e-3f);
    // The baseline is read after the first frame, so whatever that frame turned is left out of the
    // 60 frames measured, one second's worth.
    const float first = yawValue();
    for (int i = 0; i < 60; ++i) rt.frame();
    EXPECT_NEAR(yawValue() - first, 5.0f, 1e-3f);
    EXPECT_NEAR(glm::length(camera->transform().position() - target->transform().position()), 5.0f, 1e-4f);
}

TEST_F(Orbit, StandingStillItStillFollowsAMovingTarget) {
    rt.frame();
    const Vec3 offset = camera->transform().position() - target->transform().position();
    target->transform().setPosition({4.0f, 0.0f, -2.0f});
    rt.frame();
    expectNear(camera->transform().position(), Vec3{4.0f, 0.0f, -2.0f} + offset);
}

// The orbit keeps turning speed here, so if it went on without a target the yaw would give it away
// even where the position did not.
TEST_F(Orbit, StaysWhereItIsOnceTheTargetIsDestroyed) {
    orbit->rotationSpeed = 1.0f;
    rt.frame();
    rt.destroy(*target);
    rt.frame(); // still there for this frame; gone at its end
    const Vec3 before = camera->transform().position();
    const float yawBefore = yawValue();
    rt.frame();
    rt.frame();
    expectNear(camera->transform().position(), before);
    EXPECT_EQ(yawValue(), yawBefore);
}

TEST_F(Orbit, TwoFingersEndADragBeforeTheLateStepMovesTheView) {
    rt.frame();
    core::crossScene(rt).isDrag = true;
    const float yawBefore = yawValue();
    // The fingers move in opposite directions, 40 px each. Taken as a one-finger drag, the first
    // alone would turn the view by 40 * 250 * 0.008 = 80 degrees, so an unchanged yaw shows that
    // the drag ended within this same frame.
    rt.input().setTouches({{0, {100.0f, 100.0f}, {40.0f, 0.0f}, engine::TouchPhase::Moved},
                           {1, {300.0f, 100.0f}, {-40.0f, 0.0f}, engine::TouchPhase::Moved}});
    rt.frame();
    EXPECT_FALSE(core::crossScene(rt).isDrag);
    EXPECT_EQ(yawValue(), yawBefore); // turned by nothing: rotationSpeed is 0
}

TEST_F(Orbit, AFingerDragTurnsByItsMovementAndATouchlessFrameChangesNothing) {
    rt.frame();
    core::crossScene(rt).isDrag = true;
    const float yawBefore = yawValue();
    const float pitchBefore = pitch();
    rt.input().setTouches({{0, {100.0f, 100.0f}, {10.0f, -5.0f}, engine::TouchPhase::Moved}});
    rt.frame();
    // 10 px across gives 20 degrees of yaw; below, -5 px gives +4.8 degrees of pitch, the negative
    // factor turning the sign round.
    EXPECT_NEAR(yawValue() - yawBefore, 10.0f * 250.0f * 0.008f, 1e-3f);
    EXPECT_NEAR(pitch() - pitchBefore, -5.0f * 120.0f * -0.008f, 1e-3f);
    rt.input().setTouches({});
    const Vec3 before = camera->transform().position();
    rt.frame();
    // Still 20 in total: the movement is applied once and does not carry over into a frame without
    // touches.
    EXPECT_NEAR(yawValue() - yawBefore, 20.0f, 1e-3f);
    expectNear(camera->transform().position(), before);
}

// The menu scene with its services, booted straight into scene 1.
struct MenuServices : ::testing::Test {
    std::unique_ptr<app::GameSession> session;

    // Builds the session but starts no scene, so a test can write to the store first and have the
    // menu read it when open() runs.
    void SetUp() override {
        session = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    }
    engine::Runtime& rt() { return session->runtime(); }
    // The cast to a reference throws std::bad_cast if the session runs on another kind of device.
    engine::HeadlessDevice& device() { return dynamic_cast<engine::HeadlessDevice&>(rt().device()); }
    // Call this before looking up any menu object. The frame after start lets the scene's
    // components run once before the menu is used.
    menu::MainMenu& open() {
        session->start(core::kMenu);
        rt().frame();
        return *menu::MainMenu::instance(rt());
    }
};

TEST_F(MenuServices, PagesOpenTheirConfiguredAddresses) {
    menu::MainMenu& mm = open();
    mm.MoreGame();
    mm.RateUs();
    mm.Privacy();
    mm.promoGame1();
    mm.promoGame5();
    const std::vector<std::string> expected{
        "https://play.google.com/store/apps/developer?id=RoadCraft+Games",
        "https://play.google.com/store/apps/details?id=com.roadcraft.drive",
        "https://roadcraft.games/privacy",
        "https://play.google.com/store/apps/details?id=com.roadcraft.busdrive",
        "https://play.google.com/store/apps/details?id=com.roadcraft.tractordrive",
    };
    // Comparing the whole list checks order and count too: one address per call, and one click
    // sound each.
    EXPECT_EQ(device().openedUrls(), expected);
    EXPECT_EQ(mm.click->timesPlayed(), 5);
}

TEST_F(MenuServices, ShareHandsTheLinkOverAsPlainText) {
    open();
    auto* share = rt().findObjectOfType<menu::ShareNetwork>();
    ASSERT_NE(share, nullptr);
    share->shareText();
    ASSERT_EQ(device().sharedTexts().size(), 1u);
    // Compared with the component's own link, so changing the link needs no change here.
    EXPECT_EQ(device().sharedTexts()[0], share->link);
}

TEST_F(MenuServices, ControlModeButtonsSetTheVehiclePackagesMode) {
    menu::MainMenu& mm = open();
    const engine::Ref<vehicle::VehicleSettings> settings = vehicle::VehicleSettings::instance(rt());
    // Each mode expected differs from the one before, so a later button that did nothing would
    // fail.
    mm.gyro();
    EXPECT_EQ(settings->mobileControlType(), vehicle::ControlMode::Tilt);
    mm.str();
    EXPECT_EQ(settings->mobileControlType(), vehicle::ControlMode::Steering);
    mm.btnArrow();
    EXPECT_EQ(settings->mobileControlType(), vehicle::ControlMode::Buttons);
}

TEST_F(MenuServices, TheMenuKeepsTheScreenAwakePlaysItsMusicAndQuitsOnYes) {
    menu::MainMenu& mm = open();
    EXPECT_TRUE(device().screenNeverSleeps());
    EXPECT_TRUE(mm.bg->isPlaying());
    EXPECT_FALSE(rt().audio().paused());
    mm.yes();
    EXPECT_TRUE(device().quitRequested());
}

TEST_F(MenuServices, TheStoredSoundSettingPausesAndResumesAllAudio) {
    // Must be written before open(), as the menu applies the stored value while starting; 1 means
    // paused.
    rt().store().writeInt("sounds", 1);
    menu::MainMenu& mm = open();
    EXPECT_TRUE(rt().audio().paused());
    // Go by the effect: soundof() resumes the audio and soundon() pauses it.
    mm.soundof();
    EXPECT_FALSE(rt().audio().paused());
    mm.soundon();
    EXPECT_TRUE(rt().audio().paused());
}

} // namespace

// The level panel's buttons as a tap reaches them: a locked level's button
// takes no press, so its level never starts.
TEST_F(MenuServices, ALockedLevelsButtonTakesNoPress) {
    // One level done opens level 2, while level 6 stays locked. Button names count from 0, so
    // these are indices 1 and 5.
    rt().store().writeInt("LevelCompleted", 1);
    menu::MainMenu& mm = open();
    mm.Play();
    mm.SelectCars();
    auto pressLevelButton = [&](int index) {
        const std::vector<GameObject*> found = rt().findAllNamed("LevelButton[" + std::to_string(index) + "]");
        EXPECT_EQ(found.size(), 1u) << index;
        // The check above does not end the test, so the empty case is guarded before front() is
        // used.
        return !found.empty() && found.front()->getComponent<engine::Button>()->press();
    };
    EXPECT_FALSE(pressLevelButton(5));
    // Leaves time for a wrongly started scene change to show.
    for (int i = 0; i < 120; ++i) rt().frame();
    EXPECT_EQ(rt().activeSceneName(), "Menu");
    EXPECT_EQ(core::crossScene(rt()).CurrentLevel, 0);

    // The counterpart: an open level's button does take the press, so the refusal above comes from
    // the lock and not from the way the test presses.
    EXPECT_TRUE(pressLevelButton(1));
    EXPECT_EQ(core::crossScene(rt()).CurrentLevel, 2);
}
