#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "physics/BodyDef.h"
#include "physics/ContactEvent.h"
#include "physics/Handle.h"
#include "physics/Pose.h"
#include "physics/RayHit.h"
#include "physics/VehicleDef.h"

namespace physics {

struct WorldDef {
    float gravityY = -9.81f;
    // Bullet's stock behaviour, kept to measure what the tuning saves: every AABB recomputed
    // each step, and wheel rays that test the chassis itself and trigger volumes too.
    bool bulletDefaults = false;
};

// The rigid-body world. Units are metres, kilograms and seconds; y is up, z forward, x right.
// Every call taking an id ignores a stale or unknown one (getters then answer with defaults).
// Nothing calls back into the caller: contacts are read with newContacts() after step().
class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(PhysicsWorld&&) noexcept;
    PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

    BodyId create(const BodyDef& def);
    void destroy(BodyId id); // destroys the body's vehicle too
    bool contains(BodyId id) const;
    std::uint64_t user(BodyId id) const;

    // A body out of the world costs nothing per step and touches nothing; its contacts end, so
    // rejoining where it still overlaps something reports a new contact.
    void setEnabled(BodyId id, bool inWorld);
    bool enabled(BodyId id) const;

    // Freezes a moving body where it is (velocities zeroed; gravity, forces and contacts no
    // longer move it) and releases it as a dynamic body with its mass. Its contacts carry on.
    // Static bodies ignore this.
    void setKinematic(BodyId id, bool on);
    bool kinematic(BodyId id) const;
    void setFreezeRotation(BodyId id, bool on);

    void setPose(BodyId id, glm::vec3 position, glm::quat rotation); // a teleport
    Pose pose(BodyId id) const;
    glm::vec3 linearVelocity(BodyId id) const;
    void setLinearVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 angularVelocity(BodyId id) const;
    void setAngularVelocity(BodyId id, glm::vec3 velocity);

    // Exactly one step of dt seconds; the caller accumulates time into fixed steps.
    void step(float dt);
    // Pairs that began touching in the last step, each once, in a stable order.
    std::span<const ContactEvent> newContacts() const;

    // The first solid body along the segment; triggers and `ignore` are passed through.
    std::optional<RayHit> raycast(glm::vec3 from, glm::vec3 to, BodyId ignore = {}) const;

    // A dynamic chassis drives on wheel rays; one vehicle per chassis (else an invalid id).
    VehicleId createVehicle(BodyId chassis, const VehicleDef& def = {});
    void destroyVehicle(VehicleId id);
    bool contains(VehicleId id) const;
    // Held until changed. Each value is clamped to the vehicle's maximum; braking (> 0) cuts
    // the engine. Positive steering turns right (+x), positive force drives forward (+z).
    void setVehicleInput(VehicleId id, float engineForce, float brakeForce, float steeringRadians);
    float vehicleSpeed(VehicleId id) const; // m/s along the chassis's forward axis
    int wheelCount(VehicleId id) const;
    WheelPose wheel(VehicleId id, int index) const;

    // Collision objects Bullet walks on every step.
    std::size_t objectsInWorld() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace physics
