#include "physics/bullet/RaycastVehicle.h"

#include <algorithm>
#include <cmath>

#include "physics/bullet/Convert.h"
#include "physics/bullet/WheelRaycaster.h"

namespace physics {

namespace {

// Bullet's vehicle defaults to z up; ours is right x, up y, forward z. With the axle along -x,
// Bullet's forward (up cross axle) is +z and a positive steering angle turns toward +x.
constexpr int kRight = 0, kUp = 1, kForward = 2;
const btVector3 kWheelDirection(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

std::vector<WheelDef> wheelsFor(const btRigidBody& chassis, const VehicleDef& def) {
    if (!def.wheels.empty()) return def.wheels;
    // A box's AABB is the box itself (Bullet keeps its margin inside), and so is a compound's.
    btVector3 lo, hi;
    chassis.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    return fourWheels(toGlm(lo), toGlm(hi));
}

} // namespace

RaycastVehicle::RaycastVehicle(btDynamicsWorld& world, btRigidBody& chassis, const VehicleDef& def, bool stockRaycaster)
    : world_(world),
      chassis_(chassis),
      wheels_(wheelsFor(chassis, def)),
      maxEngine_(std::max(def.maxEngineForce, 0.0f)),
      maxBrake_(std::max(def.maxBrakeForce, 0.0f)),
      maxSteer_(std::max(def.maxSteer, 0.0f)) {
    if (stockRaycaster)
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world);
    else
        raycaster_ = std::make_unique<WheelRaycaster>(world, chassis);

    const btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(kRight, kUp, kForward);
    for (const WheelDef& w : wheels_) {
        btWheelInfo& info = vehicle_->addWheel(toBt(w.connection), kWheelDirection, kWheelAxle, w.suspensionRestLength,
                                               w.radius, tuning, w.steered);
        info.m_maxSuspensionTravelCm = w.maxSuspensionTravel * 100.0f;
        info.m_suspensionStiffness = w.suspensionStiffness;
        info.m_wheelsDampingCompression = w.dampingCompression;
        info.m_wheelsDampingRelaxation = w.dampingRelaxation;
        info.m_maxSuspensionForce = w.maxSuspensionForce;
        info.m_frictionSlip = w.frictionSlip;
        info.m_rollInfluence = w.rollInfluence;
        if (w.driven) ++drivenWheels_;
    }
    vehicle_->resetSuspension();
}

RaycastVehicle::~RaycastVehicle() { setAttached(false); }

void RaycastVehicle::setAttached(bool attached) {
    if (attached == attached_) return;
    if (attached)
        world_.addAction(vehicle_.get());
    else
        world_.removeAction(vehicle_.get());
    attached_ = attached;
}

void RaycastVehicle::setInput(float engineForce, float brakeForce, float steering) {
    engine_ = std::clamp(engineForce, -maxEngine_, maxEngine_);
    brake_ = std::clamp(brakeForce, 0.0f, maxBrake_);
    steer_ = std::clamp(steering, -maxSteer_, maxSteer_);
}

void RaycastVehicle::applyInput(float dt) {
    // Bullet ignores a wheel's brake while it has engine force, so braking cuts the engine.
    const float enginePerWheel =
        brake_ > 0.0f || drivenWheels_ == 0 ? 0.0f : engine_ / static_cast<float>(drivenWheels_);
    const float brakeImpulse = brake_ * dt / static_cast<float>(std::max<std::size_t>(wheels_.size(), 1));
    for (int i = 0; i < wheelCount(); ++i) {
        const WheelDef& w = wheels_[static_cast<std::size_t>(i)];
        vehicle_->applyEngineForce(w.driven ? enginePerWheel : 0.0f, i);
        vehicle_->setBrake(brakeImpulse, i);
        vehicle_->setSteeringValue(w.steered ? steer_ : 0.0f, i);
    }
}

float RaycastVehicle::speed() const {
    const btTransform& t = chassis_.getCenterOfMassTransform();
    return chassis_.getLinearVelocity().dot(t.getBasis().getColumn(kForward));
}

int RaycastVehicle::wheelCount() const { return vehicle_->getNumWheels(); }

WheelPose RaycastVehicle::wheel(int index) const {
    if (index < 0 || index >= wheelCount()) return {};
    // Computed from the chassis as it is now: Bullet's own wheel transforms date from the
    // start of the last step.
    const btWheelInfo& info = vehicle_->getWheelInfo(index);
    const btTransform& chassis = chassis_.getCenterOfMassTransform();
    const btVector3 hardPoint = chassis(info.m_chassisConnectionPointCS);
    const btVector3 down = chassis.getBasis() * info.m_wheelDirectionCS;
    const btVector3 centre = hardPoint + down * info.m_raycastInfo.m_suspensionLength;

    const float rolled = std::fmod(info.m_rotation, 2.0f * SIMD_PI);
    const glm::quat steer = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0));
    const glm::quat roll = glm::angleAxis(rolled, glm::vec3(1, 0, 0));
    return {toGlm(centre), toGlm(chassis.getRotation()) * steer * roll, info.m_raycastInfo.m_isInContact};
}

} // namespace physics
