#pragma once

#include <btBulletDynamicsCommon.h>

namespace physics {

// An endless ground with a bounded box. Bullet gives a plane an AABB of +-1e18 on every axis:
// it then overlaps everything in the broad phase, widens every tree node above it, and breaks
// the top-down tree rebuild. Here the AABB is a slab 100 km wide, reaching 10 m below the
// surface (so a body pushed into the ground still collides) and a hair above it.
class GroundPlaneShape : public btStaticPlaneShape {
public:
    GroundPlaneShape() : btStaticPlaneShape(btVector3(0, 1, 0), 0) {}

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        constexpr btScalar kHalfWidth = 50000, kBelow = 10, kAbove = 0.1f;
        const btMatrix3x3& basis = t.getBasis();
        const btVector3 u = basis.getColumn(0) * kHalfWidth;
        const btVector3 v = basis.getColumn(2) * kHalfWidth;
        const btVector3 n = basis.getColumn(1);
        const btVector3 top = t.getOrigin() + n * kAbove;
        const btVector3 bottom = t.getOrigin() - n * kBelow;
        aabbMin = aabbMax = top + u + v;
        for (const btVector3& base : {top, bottom})
            for (const btVector3& corner : {base + u + v, base + u - v, base - u + v, base - u - v}) {
                aabbMin.setMin(corner);
                aabbMax.setMax(corner);
            }
    }
};

} // namespace physics
