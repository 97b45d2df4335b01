#pragma once
// Steering by tilting the device like a wheel: the turn of gravity within
// the screen's plane, measured from a neutral angle taken at calibration.
// Pure arithmetic on accelerometer readings (device axes as SDL gives them:
// x right, y up, z out of the screen in portrait; at rest gravity reads
// +9.81 along the axis pointing away from the ground).
#include <glm/vec3.hpp>

namespace platform {

// How the display is turned relative to the device's natural portrait.
enum class DisplayRotation {
    Landscape,        // the device's right side up
    LandscapeFlipped, // its left side up
    Portrait,
    PortraitFlipped,
};

class TiltSteering {
public:
    static constexpr float kDeadZoneDegrees = 3.0f;
    static constexpr float kFullLockDegrees = 30.0f; // past neutral

    // The neutral angle: how the player holds the device when a level starts.
    void calibrate(glm::vec3 gravity) { neutral_ = gravity; }

    // -1 (full left) .. 1 (full right); turning the device clockwise, as its
    // player sees it, steers right.
    float steer(glm::vec3 gravity, DisplayRotation rotation) const;

    // The device's turn in the screen's plane, in degrees clockwise from
    // upright for that display rotation.
    static float rollDegrees(glm::vec3 gravity, DisplayRotation rotation);

private:
    glm::vec3 neutral_{0.0f, 0.0f, 0.0f}; // none: upright is neutral
};

} // namespace platform
