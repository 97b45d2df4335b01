#pragma once
// A body that physics moves. Its object's box colliders make its shape; the
// object follows the body after every physics step. Kinematic: frozen where
// it is; nothing moves it until released.
#include "engine/Component.h"
#include "physics/Handle.h"

namespace physics {

class PhysicsWorld;

class RigidBody : public engine::ComponentOf<RigidBody> {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool freezeRotation = false;

    RigidBody() = default;
    RigidBody(const RigidBody& other)
        : ComponentOf(other), mass(other.mass), isKinematic(other.isKinematic), freezeRotation(other.freezeRotation) {}

    void setKinematic(bool on);
    void setFreezeRotation(bool on);
    BodyId body() const { return body_; }
    // Creates the body now if the object is active and it has none yet.
    BodyId ensureBody();

    // Moves the object to the body's pose in `world` (after a physics step). The
    // world is handed in: the step that calls this for every body already has it.
    void syncObject(const PhysicsWorld& world);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    BodyId body_;
};

} // namespace physics
