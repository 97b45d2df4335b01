#pragma once
// Vectors and rotations. glm does the arithmetic; this header fixes the
// game's conventions on top of it: y up, z forward, x right, Euler angles in
// degrees applied as a turn about z, then about x, then about y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat identityRotation() { return Quat{1.0f, 0.0f, 0.0f, 0.0f}; }

// Rotation from Euler degrees (x = pitch, y = yaw, z = roll): z first, then x, then y.
Quat eulerDegrees(Vec3 degrees);
inline Quat eulerDegrees(float x, float y, float z) { return eulerDegrees(Vec3{x, y, z}); }

// The inverse of eulerDegrees, each angle in [0, 360).
Vec3 toEulerDegrees(Quat rotation);

// Rotation whose forward axis points along `forward`, with `up` as the up reference.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

} // namespace engine
