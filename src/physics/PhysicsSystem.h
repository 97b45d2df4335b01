#pragma once
// The physics world as an engine system: steps it at the fixed step, moves
// dynamic objects to their bodies' poses and tells behaviours of new
// contacts, after the step and inside the engine's frame. No game code runs
// inside Bullet.
#include "engine/GameObject.h"
#include "engine/System.h"
#include "physics/PhysicsWorld.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace physics {

class RigidBody;

class PhysicsSystem : public engine::System {
public:
    explicit PhysicsSystem(const WorldDef& def = {}) : world_(def) {}

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    // Bodies are created for an object; events name it back.
    BodyId createBody(BodyDef def, engine::GameObject& owner);
    void destroyBody(BodyId id);
    // Dynamic bodies whose objects follow them after every step.
    void follow(RigidBody& body);

    void fixedStep(float dt) override;

    std::uint64_t contactsDispatched() const { return contactsDispatched_; }

    static PhysicsSystem& of(engine::Runtime& runtime);

private:
    PhysicsWorld world_;
    std::unordered_map<std::uint64_t, engine::Ref<engine::GameObject>> owners_;
    std::vector<engine::Ref<RigidBody>> followers_;
    std::uint64_t nextUser_ = 1;
    std::uint64_t contactsDispatched_ = 0;
};

} // namespace physics
