#include "platform/TiltSteering.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Gravity's components along the screen's right and up directions.
glm::vec2 onScreen(glm::vec3 g, DisplayRotation rotation) {
    switch (rotation) {
    case DisplayRotation::Landscape: return {-g.y, g.x};
    case DisplayRotation::LandscapeFlipped: return {g.y, -g.x};
    case DisplayRotation::PortraitFlipped: return {-g.x, -g.y};
    case DisplayRotation::Portrait: break;
    }
    return {g.x, g.y};
}

// A device lying nearly flat has no meaningful turn in the screen's plane.
constexpr float kFlatBelow = 1.0f; // m/s² within the plane

float shaped(float degrees, float deadZone, float fullLock) {
    const float beyond = std::abs(degrees) - deadZone;
    if (beyond <= 0.0f) return 0.0f;
    return std::copysign(std::min(beyond / (fullLock - deadZone), 1.0f), degrees);
}

} // namespace

float TiltSteering::rollDegrees(glm::vec3 gravity, DisplayRotation rotation) {
    const glm::vec2 s = onScreen(gravity, rotation);
    if (std::hypot(s.x, s.y) < kFlatBelow) return 0.0f;
    // Turned clockwise by a, "up" reads (-sin a, cos a) in screen axes.
    return std::atan2(-s.x, s.y) * 180.0f / std::numbers::pi_v<float>;
}

float TiltSteering::steer(glm::vec3 gravity, DisplayRotation rotation) const {
    const glm::vec2 s = onScreen(gravity, rotation);
    if (std::hypot(s.x, s.y) < kFlatBelow) return 0.0f;
    float degrees = rollDegrees(gravity, rotation) - rollDegrees(neutral_, rotation);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    return shaped(degrees, kDeadZoneDegrees, kFullLockDegrees);
}

} // namespace platform
