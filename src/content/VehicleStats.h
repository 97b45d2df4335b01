#pragma once
// One of the five vehicles as assets/vehicles.json describes it.
#include "engine/Math.h"

#include <string>

namespace content {

struct VehicleStats {
    std::string name;
    engine::Vec3 size{1.8f, 1.4f, 4.2f}; // width, height, length in metres
    float mass = 1200.0f;                // kg
    // The drive: the file gives each vehicle's, with no default of its own.
    float engineForce = 0.0f; // N at full throttle
    float brakeForce = 0.0f;  // N over all wheels
    float maxSteerDegrees = 0.0f;
    glm::vec4 colour{0.8f, 0.1f, 0.1f, 1.0f};
};

} // namespace content
