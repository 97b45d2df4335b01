// Digital steering as the wheels follow it: a held key turns them in over
// about 0.3 s, a released one lets them back twice as fast, and the lock
// shrinks with speed. Stepped at the game's 60 frames a second.
#include "vehicle/SteeringFeel.h"

#include <gtest/gtest.h>

namespace {

using vehicle::DigitalSteering;
using vehicle::lockShare;
using vehicle::SteeringFeel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLockDegrees = 36.0f; // the hatchback's

float hold(DigitalSteering& steering, float target, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) steering.follow(target, kFrame);
    return steering.steer();
}

TEST(SteeringFeel, HeldKeyTimeAndSpeedGiveTheSteerAngle) {
    const struct {
        float held;    // s the key is down
        float speed;   // m/s
        float degrees; // the wheels' angle then
    } cases[] = {
        {0.1f, 0.0f, 12.0f},  {0.2f, 0.0f, 24.0f},  {0.3f, 0.0f, 36.0f},   {1.0f, 0.0f, 36.0f},
        {0.3f, 2.0f, 36.0f},  {0.1f, 10.0f, 7.08f}, {1.0f, 10.0f, 21.23f}, {0.1f, 25.0f, 4.0f},
        {0.3f, 25.0f, 12.0f}, {1.0f, 25.0f, 12.0f}, {1.0f, 40.0f, 8.36f},
    };
    for (const auto& c : cases) {
        DigitalSteering steering;
        const float share = hold(steering, 1.0f, c.held) * lockShare({}, c.speed);
        EXPECT_NEAR(share * kLockDegrees, c.degrees, 0.05f) << c.held << " s at " << c.speed << " m/s";
        DigitalSteering left;
        EXPECT_NEAR(hold(left, -1.0f, c.held) * lockShare({}, -c.speed) * kLockDegrees, -c.degrees, 0.05f)
            << "to the left, backwards";
    }
}

TEST(SteeringFeel, LetGoTheWheelsComeBackTwiceAsFast) {
    DigitalSteering steering;
    hold(steering, 1.0f, 1.0f);
    EXPECT_NEAR(hold(steering, 0.0f, 0.05f), 2.0f / 3.0f, 1e-4f);
    EXPECT_EQ(hold(steering, 0.0f, 0.2f), 0.0f) << "and stop at the centre";
}

TEST(SteeringFeel, TheOtherKeySwingsThroughTheCentreAtTheReturnRate) {
    DigitalSteering steering;
    hold(steering, 1.0f, 1.0f);
    // 0.15 s back to the centre, then 0.15 s of turning in the other way.
    EXPECT_NEAR(hold(steering, -1.0f, 0.3f), -0.5f, 1e-4f);
    // Within one long step too: the part of it left after the centre turns in.
    DigitalSteering once;
    hold(once, 1.0f, 1.0f);
    EXPECT_NEAR(once.follow(-1.0f, 0.3f), -0.5f, 1e-5f);
}

TEST(SteeringFeel, NoTimeNoChange) {
    // Paused (time scale 0) the wheels stay where they are.
    DigitalSteering steering;
    hold(steering, 1.0f, 0.1f);
    const float before = steering.steer();
    EXPECT_EQ(steering.follow(-1.0f, 0.0f), before);
    EXPECT_EQ(steering.follow(-1.0f, -1.0f), before) << "a negative step is none";
}

} // namespace
