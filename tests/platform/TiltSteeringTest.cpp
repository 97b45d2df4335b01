#include "platform/TiltSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

using platform::DisplayRotation;
using platform::TiltSteering;

constexpr float kG = 9.81f;
float c(float degrees) { return std::cos(degrees * std::numbers::pi_v<float> / 180.0f); }
float s(float degrees) { return std::sin(degrees * std::numbers::pi_v<float> / 180.0f); }

// Readings in the device's own axes (x right, y up in portrait). Held in
// landscape with its right side up, gravity reads +x; turned clockwise by a
// (as the player sees it) it reads (g cos a, g sin a). In flipped landscape
// the same turn reads (-g cos a, -g sin a): the y reading's sign flips.
struct TiltCase {
    const char* what;
    DisplayRotation rotation;
    glm::vec3 gravity;
    std::optional<glm::vec3> neutral;
    float steer;
};

TEST(TiltSteering, DeadZoneFullLockCalibrationAndRotation) {
    const TiltCase cases[] = {
        {"upright", DisplayRotation::Landscape, {kG, 0, 0}, {}, 0.0f},
        {"inside the dead zone", DisplayRotation::Landscape, {kG * c(2.5f), kG * s(2.5f), 0}, {}, 0.0f},
        {"10 degrees right", DisplayRotation::Landscape, {kG * c(10), kG * s(10), 0}, {}, 7.0f / 27.0f},
        {"10 degrees left", DisplayRotation::Landscape, {kG * c(-10), kG * s(-10), 0}, {}, -7.0f / 27.0f},
        {"full lock at 30", DisplayRotation::Landscape, {kG * c(30), kG * s(30), 0}, {}, 1.0f},
        {"held at full lock past 30", DisplayRotation::Landscape, {kG * c(70), kG * s(70), 0}, {}, 1.0f},
        {"leaning back does not steer",
         DisplayRotation::Landscape,
         {kG * c(10) * c(50), kG * s(10) * c(50), kG * s(50)},
         {},
         7.0f / 27.0f},
        {"lying flat", DisplayRotation::Landscape, {0.2f, 0.3f, kG}, {}, 0.0f},
        {"calibrated at 12: 12 is straight",
         DisplayRotation::Landscape,
         {kG * c(12), kG * s(12), 0},
         glm::vec3{kG * c(12), kG * s(12), 0},
         0.0f},
        {"calibrated at 12: 20 is 8 right",
         DisplayRotation::Landscape,
         {kG * c(20), kG * s(20), 0},
         glm::vec3{kG * c(12), kG * s(12), 0},
         5.0f / 27.0f},
        {"calibrated at 12: 5 is 7 left",
         DisplayRotation::Landscape,
         {kG * c(5), kG * s(5), 0},
         glm::vec3{kG * c(12), kG * s(12), 0},
         -4.0f / 27.0f},
        {"calibrated at 12: full lock at 42",
         DisplayRotation::Landscape,
         {kG * c(42), kG * s(42), 0},
         glm::vec3{kG * c(12), kG * s(12), 0},
         1.0f},
        {"flipped: upright", DisplayRotation::LandscapeFlipped, {-kG, 0, 0}, {}, 0.0f},
        {"flipped: 10 degrees right",
         DisplayRotation::LandscapeFlipped,
         {-kG * c(10), -kG * s(10), 0},
         {},
         7.0f / 27.0f},
        {"flipped: landscape's right reading steers left",
         DisplayRotation::LandscapeFlipped,
         {-kG * c(10), kG * s(10), 0},
         {},
         -7.0f / 27.0f},
        {"portrait: 10 degrees right", DisplayRotation::Portrait, {-kG * s(10), kG * c(10), 0}, {}, 7.0f / 27.0f},
        {"portrait flipped: 10 degrees right",
         DisplayRotation::PortraitFlipped,
         {kG * s(10), -kG * c(10), 0},
         {},
         7.0f / 27.0f},
    };
    for (const TiltCase& t : cases) {
        TiltSteering steering;
        if (t.neutral) steering.calibrate(*t.neutral);
        EXPECT_NEAR(steering.steer(t.gravity, t.rotation), t.steer, 1e-4f) << t.what;
    }
}

TEST(TiltSteering, CalibratingAcrossTheHalfTurnStaysContinuous) {
    // Held upside down to its neutral: a small turn either side stays small.
    TiltSteering steering;
    steering.calibrate({kG * c(178), kG * s(178), 0});
    EXPECT_NEAR(steering.steer({kG * c(-172), kG * s(-172), 0}, DisplayRotation::Landscape), 7.0f / 27.0f, 1e-3f);
}

} // namespace
