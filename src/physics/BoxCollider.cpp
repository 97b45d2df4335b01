/*
 * Gives an object's box or ground plane a body in the physics world. On enable, a box beside a
 * RigidBody hands over to that body, and otherwise it makes a static body of its own. Disabling
 * only takes that body out of the world, so a later enable finds it again by its id; destruction
 * frees it.
 */
#include "physics/BoxCollider.h"

#include "engine/Runtime.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"

namespace physics {

void BoxCollider::onEnable() {
    if (RigidBody* rb = gameObject().getComponent<RigidBody>()) {
        rb->ensureBody(); // the body carries every box of the object
        return;
    }
    PhysicsSystem& physics = PhysicsSystem::of(runtime());
    if (physics.world().contains(staticBody_)) {
        physics.world().setEnabled(staticBody_, true);
        return;
    }
    const engine::Transform& t = transform();
    const engine::Vec3 scale = t.lossyScale();
    BodyDef def;
    def.position = t.position();
    def.rotation = t.rotation();
    def.trigger = isTrigger;
    // Boxes are stored as half extents, already scaled: size 2 under scale 3 gives 3, and a center
    // of 1 moves to 3.
    def.boxes.push_back({size * scale * 0.5f, center * scale});
    staticBody_ = physics.createBody(def, gameObject());
}

void BoxCollider::onDisable() {
    if (staticBody_.valid()) PhysicsSystem::of(runtime()).world().setEnabled(staticBody_, false);
}

void BoxCollider::onDestroy() {
    if (staticBody_.valid()) PhysicsSystem::of(runtime()).destroyBody(staticBody_);
}

void GroundPlane::onEnable() {
    PhysicsSystem& physics = PhysicsSystem::of(runtime());
    if (physics.world().contains(body_)) {
        physics.world().setEnabled(body_, true);
        return;
    }
    BodyDef def;
    def.infinitePlane = true;
    def.position = transform().position();
    def.rotation = transform().rotation();
    body_ = physics.createBody(def, gameObject());
}

// The world ignores an id it never issued, so no check is needed here.
void GroundPlane::onDisable() { PhysicsSystem::of(runtime()).world().setEnabled(body_, false); }

void GroundPlane::onDestroy() { PhysicsSystem::of(runtime()).destroyBody(body_); }

} // namespace physics
