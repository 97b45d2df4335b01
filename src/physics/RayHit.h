#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "physics/Handle.h"

namespace physics {

struct RayHit {
    BodyId body;
    std::uint64_t user = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float fraction = 0.0f; // of the way from the ray's start to its end
};

} // namespace physics
