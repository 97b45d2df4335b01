#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "physics/BodyDef.h"
#include "physics/Handle.h"

namespace physics {

// What the world keeps per body. The btRigidBody sits behind a pointer because Bullet holds its
// address while records move about in their slot map.
struct BodyRecord {
    std::unique_ptr<btCompoundShape> compound; // only when the body's layout is its own
    std::unique_ptr<btRigidBody> body;
    Motion motion = Motion::Static; // as created; a frozen dynamic body stays Dynamic here
    float mass = 0.0f;
    btVector3 inertia{0, 0, 0};
    bool kinematic = false;
    bool inWorld = false;
    std::uint64_t user = 0;
    VehicleId vehicle;
};

} // namespace physics
