// Frame time under the time scale, and the fixed physics step in game time.
#include "World.h"

#include <memory>

namespace engine::test {
namespace {

TEST(Time, FrameTimeScalesAndPhysicsStepsFiftyTimesPerGameSecond) {
    struct Case {
        float timeScale;
        int frames;
        double gameSeconds;
        int fixedSteps;
    };
    // A frame is 1/60 s of real time and a physics step 1/50 s of game time. So 120 frames at
    // scale 0.5 give 120 / 60 * 0.5 = 1 s and 50 steps. At scale 2 a frame holds 1/30 s, more than
    // one step, so some frames must run two.
    const Case cases[] = {
        {1.0f, 60, 1.0, 50}, {0.5f, 120, 1.0, 50}, {2.0f, 30, 1.0, 50}, {0.0f, 600, 0.0, 0}, {1.0f, 3600, 60.0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.frames << " frames");
        World w;
        auto& physics = w.rt.addSystem(std::make_unique<PhaseRecorder>());
        w.rt.setTimeScale(c.timeScale);
        w.frames(c.frames);
        const Time& t = w.rt.time();
        EXPECT_FLOAT_EQ(t.deltaTime, static_cast<float>(Time::kFrameStep) * c.timeScale);
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime, static_cast<float>(Time::kFrameStep));
        EXPECT_NEAR(t.time, c.gameSeconds, 1e-5);
        EXPECT_NEAR(t.realTime, c.frames * Time::kFrameStep, 1e-9);
        EXPECT_EQ(t.frameCount, static_cast<std::uint64_t>(c.frames));
        // The count is compared exactly: over 3600 frames, rounding that lost or added a single
        // step would fail here.
        EXPECT_EQ(physics.fixedSteps, c.fixedSteps);
        if (c.fixedSteps > 0) {
            EXPECT_FLOAT_EQ(physics.lastStep, Time::kFixedStep);
        }
    }
}

TEST(Time, PauseStopsPhysicsAndResumesWhereItLeftOff) {
    World w;
    auto& physics = w.rt.addSystem(std::make_unique<PhaseRecorder>());
    w.frames(30); // half a second: 25 steps
    w.rt.setTimeScale(0.0f);
    // At full speed these 300 frames would hold 250 steps. None may run now, nor be caught up
    // after the pause, so the total ends at 25 + 25 = 50.
    w.frames(300);
    EXPECT_EQ(physics.fixedSteps, 25);
    EXPECT_NEAR(w.rt.time().time, 0.5, 1e-5);
    w.rt.setTimeScale(1.0f);
    w.frames(30);
    EXPECT_EQ(physics.fixedSteps, 50);
}

} // namespace
} // namespace engine::test
