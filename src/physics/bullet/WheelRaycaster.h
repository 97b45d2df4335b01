#pragma once

#include <btBulletDynamicsCommon.h>

namespace physics {

// Wheel rays start inside the chassis; Bullet's own raycaster tests the chassis (and triggers)
// on every wheel every step. This one skips both.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(const btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

} // namespace physics
