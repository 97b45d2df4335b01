#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace physics {

// The tyre every wheel has unless told otherwise. fourWheels() puts the top of
// the suspension one radius above the box's floor, so the tyres hold the
// box's underside the suspension's rest length above the ground.
inline constexpr float kWheelRadius = 0.35f;                     // m
inline constexpr float kSuspensionRestLength = 0.3f;             // m
inline constexpr float kGroundClearance = kSuspensionRestLength; // m, the box's underside above the ground

// The drive of a vehicle that nothing has tuned.
struct DriveLimits {
    float maxEngineForce = 6000.0f; // N over all driven wheels
    float maxBrakeForce = 12000.0f; // N over all wheels
    float maxSteer = 0.6f;          // rad
};
inline constexpr DriveLimits kDefaultDrive{};

// One wheel of a raycast vehicle: a ray from the connection point straight down the chassis's
// -y stands in for suspension and tyre. Stiffness and damping are per kilogram of chassis, so
// one tuning suits light and heavy cars alike.
struct WheelDef {
    glm::vec3 connection{0.0f};                         // chassis frame: where the suspension meets the body
    float radius = kWheelRadius;                        // m
    float suspensionRestLength = kSuspensionRestLength; // m, from the connection to the wheel's centre
    float maxSuspensionTravel = 0.25f;                  // m, either side of the rest length
    float suspensionStiffness = 20.0f;                  // N/m per kg of chassis
    float dampingCompression = 4.4f;                    // Ns/m per kg, while the spring shortens
    float dampingRelaxation = 2.3f;                     // Ns/m per kg, while it lengthens
    float maxSuspensionForce = 30000.0f;                // N
    float frictionSlip = 2.0f;                          // grip: a tyre holds up to its load times this
    float rollInfluence = 0.1f;                         // 1: side forces act at the ground and roll the car; 0: never
    bool steered = false;
    bool driven = true;
};

struct VehicleDef {
    std::vector<WheelDef> wheels; // none: fourWheels() around the chassis body's box
    float maxEngineForce = kDefaultDrive.maxEngineForce;
    float maxBrakeForce = kDefaultDrive.maxBrakeForce;
    float maxSteer = kDefaultDrive.maxSteer;
};

// Four wheels under a box spanning boxMin..boxMax in the chassis frame, in the order front left,
// front right, rear left, rear right; the front pair steers. Everything else comes from tyre.
std::vector<WheelDef> fourWheels(glm::vec3 boxMin, glm::vec3 boxMax, const WheelDef& tyre = {});

} // namespace physics
