#include "physics/bullet/ShapeCache.h"

#include <algorithm>

#include <glm/common.hpp>

#include "physics/bullet/Convert.h"

namespace physics {

namespace {
constexpr float kMinHalfExtent = 0.001f;
}

BodyShape ShapeCache::shapeFor(const BodyDef& def) {
    if (def.infinitePlane) {
        // Local normal +y through the origin; the body's transform places and tilts it.
        if (!plane_) {
            if (stockPlane_)
                plane_ = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
            else
                plane_ = std::make_unique<GroundPlaneShape>();
        }
        return {plane_.get(), nullptr};
    }
    const std::vector<Box> unitCube{Box{}};
    const std::vector<Box>& boxes = def.boxes.empty() ? unitCube : def.boxes;
    if (boxes.size() == 1 && boxes.front().center == glm::vec3(0.0f)) return {&box(boxes.front().halfExtents), nullptr};

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(boxes.size()));
    for (const Box& b : boxes) {
        btTransform local = btTransform::getIdentity();
        local.setOrigin(toBt(b.center));
        compound->addChildShape(local, &box(b.halfExtents));
    }
    btCollisionShape* shape = compound.get();
    return {shape, std::move(compound)};
}

btBoxShape& ShapeCache::box(glm::vec3 halfExtents) {
    halfExtents = glm::max(halfExtents, glm::vec3(kMinHalfExtent));
    auto& slot = boxes_[{halfExtents.x, halfExtents.y, halfExtents.z}];
    if (!slot) {
        slot = std::make_unique<btBoxShape>(toBt(halfExtents));
        // Bullet keeps the margin inside the box; a thin wall needs a thinner margin to stay
        // the size it was given.
        const float thinnest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
        if (thinnest < 2.0f * slot->getMargin()) slot->setMargin(0.5f * thinnest);
    }
    return *slot;
}

} // namespace physics
