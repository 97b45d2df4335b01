#include "physics/VehicleDef.h"

#include <algorithm>

namespace physics {

std::vector<WheelDef> fourWheels(glm::vec3 boxMin, glm::vec3 boxMax, const WheelDef& tyre) {
    const glm::vec3 centre = 0.5f * (boxMin + boxMax);
    const glm::vec3 half = 0.5f * (boxMax - boxMin);
    // Inside the box's width, an axle 0.7 m in from each end (or halfway, on a short box), and
    // the suspension's top one radius above the box's floor so the tyres carry it clear of the
    // ground.
    const float x = std::max(half.x - 0.15f, 0.5f * half.x);
    const float y = boxMin.y + tyre.radius;
    const float z = std::max(half.z - 0.7f, 0.5f * half.z);

    std::vector<WheelDef> wheels(4, tyre);
    const float side[4] = {-1, 1, -1, 1};
    const float end[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        wheels[i].connection = {centre.x + side[i] * x, y, centre.z + end[i] * z};
        wheels[i].steered = end[i] > 0;
    }
    return wheels;
}

} // namespace physics
