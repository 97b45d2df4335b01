#pragma once
// A perspective camera in the game's world: +X right, +Y up, +Z forward (left
// handed). The rotation turns (0,0,1) into the look direction.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace render {

struct Camera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fovYDegrees = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 600.0f;

    // World to camera space; camera space keeps the world's axes convention.
    glm::mat4 view() const;
    // Camera space to OpenGL clip space (depth -1 at near, +1 at far).
    glm::mat4 projection(float aspect) const;
    glm::mat4 viewProjection(float aspect) const { return projection(aspect) * view(); }
};

} // namespace render
