#pragma once
// A box collider, `size` and `center` in the object's own frame (scaled by
// it). On an object with a RigidBody it shapes that body; on its own it is
// a static body, or a trigger volume that reports what enters it.
#include "engine/Component.h"
#include "engine/Math.h"
#include "physics/Handle.h"

namespace physics {

class BoxCollider : public engine::ComponentOf<BoxCollider> {
public:
    engine::Vec3 size{1.0f};
    engine::Vec3 center{0.0f};
    bool isTrigger = false;

    BoxCollider() = default;
    BoxCollider(const BoxCollider& other)
        : ComponentOf(other), size(other.size), center(other.center), isTrigger(other.isTrigger) {}

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    BodyId staticBody_; // only when the object has no RigidBody
};

// An endless ground through the object's position, facing its up axis.
class GroundPlane : public engine::ComponentOf<GroundPlane> {
public:
    GroundPlane() = default;
    GroundPlane(const GroundPlane& other) : ComponentOf(other) {}

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    BodyId body_;
};

} // namespace physics
