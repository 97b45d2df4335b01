#pragma once
// The car controller: a raycast vehicle on its object's rigid body, driven by
// throttle, brake and steering inputs from -1 to 1 (throttle below 0 drives
// backwards). Inputs hold until changed.
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "physics/Handle.h"
#include "physics/Pose.h"
#include "physics/VehicleDef.h"

#include <glm/trigonometric.hpp>

#include <string_view>

namespace physics {
class PhysicsWorld;
class RigidBody;
} // namespace physics

namespace vehicle {

class VehicleController : public engine::BehaviourOf<VehicleController> {
public:
    static constexpr std::string_view kTypeName = "VehicleController";
    static void describe(engine::TypeBuilder<VehicleController>& type);

    // The physics' untuned drive until the scene gives the vehicle's own.
    float maxEngineForce = physics::kDefaultDrive.maxEngineForce; // N
    float maxBrakeForce = physics::kDefaultDrive.maxBrakeForce;   // N over all wheels
    float maxSteerDegrees = glm::degrees(physics::kDefaultDrive.maxSteer);
    // Share of the full brake held while neither throttle nor brake is
    // pressed: the engine braking and rolling resistance that Bullet's
    // raycast vehicle lacks, without which a released car coasts forever.
    float rollingDrag = 0.05f;

    VehicleController() = default;
    VehicleController(const VehicleController& other);

    void setInputs(float throttle, float brake, float steer);
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steer() const { return steer_; }

    // m/s along the vehicle's forward axis.
    float speed() const;
    // The wheels as the physics places them (world pose, spin and steering
    // included), for drawing; none while the car is not in the world.
    int wheelCount() const;
    physics::WheelPose wheel(int index) const;
    // The physics body the triggers freeze and release.
    physics::RigidBody* body() const;

    void onEnable() override;
    void onDestroy() override;

private:
    void applyInputs();
    physics::PhysicsWorld& world() const;

    physics::VehicleId vehicle_;
    mutable physics::PhysicsWorld* world_ = nullptr; // not copied: a copy finds its own
    mutable engine::Ref<physics::RigidBody> body_;   // the same
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float steer_ = 0.0f;
};

} // namespace vehicle
