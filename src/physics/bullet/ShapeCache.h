#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/BodyDef.h"
#include "physics/bullet/GroundPlaneShape.h"

namespace physics {

// A body's collision shape: shared from the cache, or a compound of cached boxes that the body
// owns because its layout is its own.
struct BodyShape {
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
};

// Levels repeat a handful of box sizes: one btBoxShape per size serves them all, and one plane
// serves every endless ground. Shapes live as long as the cache, which outlives every body.
class ShapeCache {
public:
    // stockPlane: Bullet's own plane with its unbounded AABB, to measure what the bounded one saves.
    explicit ShapeCache(bool stockPlane) : stockPlane_(stockPlane) {}

    BodyShape shapeFor(const BodyDef& def);

private:
    btBoxShape& box(glm::vec3 halfExtents);

    std::map<std::array<float, 3>, std::unique_ptr<btBoxShape>> boxes_;
    std::unique_ptr<btStaticPlaneShape> plane_;
    bool stockPlane_;
};

} // namespace physics
