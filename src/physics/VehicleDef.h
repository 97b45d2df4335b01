#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace physics {

// One wheel of a raycast vehicle: a ray from the connection point straight down the chassis's
// -y stands in for suspension and tyre. Stiffness and damping are per kilogram of chassis, so
// one tuning suits light and heavy cars alike.
struct WheelDef {
    glm::vec3 connection{0.0f};          // chassis frame: where the suspension meets the body
    float radius = 0.35f;                // m
    float suspensionRestLength = 0.3f;   // m, from the connection to the wheel's centre
    float maxSuspensionTravel = 0.25f;   // m, either side of the rest length
    float suspensionStiffness = 20.0f;   // N/m per kg of chassis
    float dampingCompression = 4.4f;     // Ns/m per kg, while the spring shortens
    float dampingRelaxation = 2.3f;      // Ns/m per kg, while it lengthens
    float maxSuspensionForce = 30000.0f; // N
    float frictionSlip = 2.0f;           // grip: a tyre holds up to its load times this
    float rollInfluence = 0.1f;          // 1: side forces act at the ground and roll the car; 0: never
    bool steered = false;
    bool driven = true;
};

struct VehicleDef {
    std::vector<WheelDef> wheels;   // none: fourWheels() around the chassis body's box
    float maxEngineForce = 6000.0f; // N over all driven wheels
    float maxBrakeForce = 12000.0f; // N over all wheels
    float maxSteer = 0.6f;          // rad
};

// Four wheels under a box spanning boxMin..boxMax in the chassis frame, in the order front left,
// front right, rear left, rear right; the front pair steers. Everything else comes from tyre.
std::vector<WheelDef> fourWheels(glm::vec3 boxMin, glm::vec3 boxMax, const WheelDef& tyre = {});

} // namespace physics
