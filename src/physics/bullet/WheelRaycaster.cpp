#include "physics/bullet/WheelRaycaster.h"

#include "physics/bullet/SolidRayCallback.h"

namespace physics {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    SolidRayCallback ray(from, to, &chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet's vehicle only tests this for null: it treats every ground as fixed.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

} // namespace physics
