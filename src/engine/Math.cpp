#include "engine/Math.h"

#include <cmath>

namespace engine {
namespace {
float wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
} // namespace

Quat eulerDegrees(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz; // applied right to left: z, then x, then y
}

Vec3 toEulerDegrees(Quat q) {
    // R = Ry * Rx * Rz. Row 1 of R gives sin(x) = -R[1][2] (row 1, column 2).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[column][row].
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: fold the roll into the yaw
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return identityRotation();
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(kForward, f); // forward parallel to up
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::quat_cast(m);
}

} // namespace engine
