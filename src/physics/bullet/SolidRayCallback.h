#pragma once

#include <btBulletDynamicsCommon.h>

namespace physics {

// The closest hit on a solid body. Triggers and one chosen object are rejected before their
// shapes are tested, which also spares the narrow phase the work.
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), ignored(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == ignored || !object->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }

    const btCollisionObject* ignored;
};

} // namespace physics
