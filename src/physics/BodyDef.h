#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace physics {

enum class Motion { Static, Dynamic, Kinematic };

// A box collider in the body's own frame.
struct Box {
    glm::vec3 halfExtents{0.5f};
    glm::vec3 center{0.0f};
};

// Everything a body is made of; set only what differs from the defaults.
struct BodyDef {
    Motion motion = Motion::Static;
    // Dynamic and Kinematic bodies: the mass a kinematic body gets when it is released.
    // Values <= 0 count as 1 kg.
    float mass = 1.0f;
    // The body's origin, which is also its centre of mass: offset boxes (Box::center) to put the
    // mass elsewhere in the shape, e.g. low in a car.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Box> boxes;      // none: one unit cube; several: one compound shape
    bool infinitePlane = false;  // endless ground through position, normal rotation * +y; always static
    bool trigger = false;        // reports overlaps, never pushes or is pushed
    bool freezeRotation = false; // forces and contacts never turn it
    bool enabled = true;         // false: created out of the world, see PhysicsWorld::setEnabled
    std::uint64_t user = 0;      // the owner's id, echoed in contact events
};

} // namespace physics
