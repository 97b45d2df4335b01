/*
 * Ties a game object to a body in the physics world. ensureBody builds the body from the object's
 * transform, fields and box colliders, and onEnable either creates it that way or brings an
 * existing one back. After that the pose flows from world to object through syncObject, except on
 * re-enabling, when the object's pose is written to the body.
 */
#include "physics/RigidBody.h"

#include "engine/Runtime.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsSystem.h"

#include <fmt/format.h>

namespace physics {

BodyId RigidBody::ensureBody() {
    PhysicsSystem& physics = PhysicsSystem::of(runtime());
    // An existing body is returned as it is, so later changes to mass or the colliders are not
    // picked up here.
    if (physics.world().contains(body_)) return body_;
    const engine::Transform& t = transform();
    const engine::Vec3 scale = t.lossyScale();
    BodyDef def;
    def.motion = isKinematic ? Motion::Kinematic : Motion::Dynamic;
    def.mass = mass;
    def.position = t.position();
    def.rotation = t.rotation();
    def.freezeRotation = freezeRotation;
    for (const auto& c : gameObject().components())
        if (const auto* box = dynamic_cast<const BoxCollider*>(c.get()))
            def.boxes.push_back({box->size * scale * 0.5f, box->center * scale});
    // Without colliders the body is a unit cube scaled by the object: scale (2, 1, 4) gives half
    // extents (1, 0.5, 2).
    if (def.boxes.empty()) def.boxes.push_back({scale * 0.5f, engine::Vec3{0.0f}});
    body_ = physics.createBody(def, gameObject());
    physics.follow(*this);
    return body_;
}

void RigidBody::setKinematic(bool on) {
    if (isKinematic == on) return;
    isKinematic = on;
    PhysicsSystem::of(runtime()).world().setKinematic(body_, on);
    const engine::Trace& trace = runtime().trace();
    if (trace.enabled()) trace.emit(fmt::format("kinematic {} {}", gameObject().name(), on ? "on" : "off"));
}

void RigidBody::setFreezeRotation(bool on) {
    freezeRotation = on;
    PhysicsSystem::of(runtime()).world().setFreezeRotation(body_, on);
}

void RigidBody::syncObject(const PhysicsWorld& world) {
    const Pose pose = world.pose(body_);
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
}

void RigidBody::onEnable() {
    PhysicsSystem& physics = PhysicsSystem::of(runtime());
    // Must be read before ensureBody, which may create the body and so hide the difference.
    const bool existed = physics.world().contains(body_);
    ensureBody();
    if (existed) {
        // The object may have been moved while it was out of the world.
        physics.world().setPose(body_, transform().position(), transform().rotation());
        physics.world().setEnabled(body_, true);
    }
}

void RigidBody::onDisable() { PhysicsSystem::of(runtime()).world().setEnabled(body_, false); }

void RigidBody::onDestroy() { PhysicsSystem::of(runtime()).destroyBody(body_); }

} // namespace physics
