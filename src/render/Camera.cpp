#include "render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {

glm::mat4 Camera::view() const {
    // The inverse of the camera's own placement: undo the translation, then the rotation.
    return glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 Camera::projection(float aspect) const {
    // Left-handed: +Z in front of the camera, so no axis is mirrored on the way
    // to the screen (+X stays right, +Y stays up).
    return glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

} // namespace render
