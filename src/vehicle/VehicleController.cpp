/*
 * Connects a game object's rigid body to a vehicle in the physics world. onEnable() creates the
 * vehicle from the tuning fields, setInputs() keeps clamped inputs and passes them on as forces
 * and an angle, and onDestroy() removes the vehicle. The world and the body are looked up on first
 * use and then remembered.
 */
#include "vehicle/VehicleController.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace vehicle {

void VehicleController::describe(engine::TypeBuilder<VehicleController>& type) {
    type.field("maxEngineForce", &VehicleController::maxEngineForce)
        .field("maxBrakeForce", &VehicleController::maxBrakeForce)
        .field("maxSteerDegrees", &VehicleController::maxSteerDegrees)
        .field("rollingDrag", &VehicleController::rollingDrag);
}

// Copies the tuning only. The vehicle handle stays behind, since two controllers holding one
// handle would drive the same car and the first destroyed would take it from the other; the inputs
// start at 0.
VehicleController::VehicleController(const VehicleController& other)
    : BehaviourOf(other),
      maxEngineForce(other.maxEngineForce),
      maxBrakeForce(other.maxBrakeForce),
      maxSteerDegrees(other.maxSteerDegrees),
      rollingDrag(other.rollingDrag) {}

physics::RigidBody* VehicleController::body() const {
    // Kept: the drive clock asks for it every frame. A body removed
    // reads empty, and the next one is looked up again.
    if (!body_) body_.reset(gameObject().getComponent<physics::RigidBody>());
    return body_.get();
}

void VehicleController::onEnable() {
    physics::RigidBody* rb = body();
    if (!rb) return;
    physics::PhysicsWorld& world = this->world();
    // Enabling again finds the vehicle still there and keeps it, as disabling does not remove it.
    if (!world.contains(vehicle_)) {
        physics::VehicleDef def;
        def.maxEngineForce = maxEngineForce;
        def.maxBrakeForce = maxBrakeForce;
        def.maxSteer = glm::radians(maxSteerDegrees);
        vehicle_ = world.createVehicle(rb->ensureBody(), def);
    }
    // Hands over inputs that were set before the vehicle existed.
    applyInputs();
}

void VehicleController::onDestroy() { world().destroyVehicle(vehicle_); }

void VehicleController::setInputs(float throttle, float brake, float steer) {
    throttle_ = std::clamp(throttle, -1.0f, 1.0f);
    brake_ = std::clamp(brake, 0.0f, 1.0f);
    steer_ = std::clamp(steer, -1.0f, 1.0f);
    applyInputs();
}

void VehicleController::applyInputs() {
    // With no throttle the drag is a floor under the brake, not added to it: at 0.05, a brake of 0
    // becomes 0.05 and one of 0.3 stays 0.3. Any throttle other than exactly 0 lifts the drag.
    const float brake = throttle_ == 0.0f ? std::max(brake_, rollingDrag) : brake_;
    world().setVehicleInput(vehicle_, throttle_ * maxEngineForce, brake * maxBrakeForce,
                            steer_ * glm::radians(maxSteerDegrees));
}

float VehicleController::speed() const { return world().vehicleSpeed(vehicle_); }

int VehicleController::wheelCount() const { return world().contains(vehicle_) ? world().wheelCount(vehicle_) : 0; }

physics::WheelPose VehicleController::wheel(int index) const { return world().wheel(vehicle_, index); }

physics::PhysicsWorld& VehicleController::world() const {
    // Looked up once: the controls set the inputs every frame, and the world
    // lives as long as the runtime that owns this controller.
    if (!world_) world_ = &physics::PhysicsSystem::of(runtime()).world();
    return *world_;
}

} // namespace vehicle
