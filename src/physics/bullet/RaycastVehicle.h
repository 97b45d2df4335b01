#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/Pose.h"
#include "physics/VehicleDef.h"

namespace physics {

// One btRaycastVehicle on a chassis body, with its raycaster and held inputs. It is an action
// of the world only while attached: the world detaches it while the chassis is out of the world
// or kinematic (Bullet's vehicle divides by the chassis's inverse mass, 0 when kinematic).
class RaycastVehicle {
public:
    // stockRaycaster: Bullet's own raycaster, which also tests the chassis and triggers.
    RaycastVehicle(btDynamicsWorld& world, btRigidBody& chassis, const VehicleDef& def, bool stockRaycaster);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    void setAttached(bool attached);
    void setInput(float engineForce, float brakeForce, float steering);
    void applyInput(float dt); // before each step: brakes are impulses per step in Bullet

    float speed() const;
    int wheelCount() const;
    WheelPose wheel(int index) const;

private:
    btDynamicsWorld& world_;
    btRigidBody& chassis_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<WheelDef> wheels_;
    int drivenWheels_ = 0;
    float maxEngine_, maxBrake_, maxSteer_;
    float engine_ = 0.0f, brake_ = 0.0f, steer_ = 0.0f;
    bool attached_ = false;
};

} // namespace physics
