/*
 * Converts vectors, quaternions and transforms between glm and Bullet.
 */
#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace physics {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last and glm's takes it first, hence the different orders here and
// in toGlm.
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(glm::vec3 position, glm::quat rotation) {
    return btTransform(toBt(glm::normalize(rotation)), toBt(position));
}

inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace physics
