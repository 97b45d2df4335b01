#include "gameplay/Autopilot.h"

#include "engine/Runtime.h"
#include "gameplay/AutopilotContacts.h"
#include "levels/Footprint.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/VehicleDef.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gameplay {
namespace {

using engine::Vec2;

// Pure pursuit looks further ahead the faster and the longer the car: a
// short look makes a long car weave, a long one cuts the corners.
constexpr float kLookaheadBase = 1.5f; // m
constexpr float kLookaheadPerWheelbase = 0.6f;
constexpr float kLookaheadPerSpeed = 0.3f; // s
// Speed is held by asking for an acceleration proportional to the error,
// against the limit a little ahead: the preview times the gain is 1, which
// follows a braking curve without lagging behind it.
constexpr float kSpeedGain = 2.0f; // 1/s
constexpr float kPreview = 0.5f;   // s
constexpr float kCoastBand = 0.3f; // m/s² of deceleration left to the rolling drag
// The last metres are crept at walking pace, and the car holds the brake
// once its origin is this close to the end of the path.
constexpr float kCreepSpeed = 1.0f; // m/s
constexpr float kStopDistance = 0.3f;
constexpr float kCrashSpeed = 5.0f; // m/s

Vec2 ground(engine::Vec3 v) { return {v.x, v.z}; }

float cross(Vec2 a, Vec2 b) { return a.y * b.x - a.x * b.y; } // > 0: b points to the right of a

} // namespace

Autopilot::Autopilot(engine::Runtime& runtime, levels::LevelData level, vehicle::VehicleControls& controls, Mode mode,
                     const SpeedPlan& plan)
    : runtime_(runtime), level_(std::move(level)), line_(level_.path, plan), controls_(controls), mode_(mode) {}

bool Autopilot::findCar() {
    vehicle::VehicleController* controller = runtime_.findObjectOfType<vehicle::VehicleController>();
    if (!controller) return false;
    engine::GameObject& object = controller->gameObject();
    Car car;
    car.controller = controller;
    // The wheels stand where the vehicle package puts them under the chassis box.
    if (const auto* box = object.getComponent<physics::BoxCollider>()) {
        const engine::Vec3 half = 0.5f * box->size * object.transform().lossyScale();
        const auto wheels = physics::fourWheels(box->center - half, box->center + half);
        car.rearAxle = wheels[2].connection.z;
        car.wheelbase = wheels[0].connection.z - wheels[2].connection.z;
    }
    car.maxSteer = glm::radians(controller->maxSteerDegrees);
    if (const auto* body = object.getComponent<physics::RigidBody>()) {
        car.maxAccel = controller->maxEngineForce / body->mass;
        car.maxDecel = controller->maxBrakeForce / body->mass;
    }
    AutopilotContacts* contacts = object.getComponent<AutopilotContacts>();
    car.contacts = contacts ? contacts : &object.addComponent<AutopilotContacts>();
    car_ = car;
    progress_.reset();
    return true;
}

Autopilot::Pose Autopilot::pose() const {
    const engine::Transform& t = car_->controller->transform();
    Vec2 forward = ground(t.forward());
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec2{0.0f, 1.0f};
    return {ground(t.position()), forward, car_->controller->speed()};
}

void Autopilot::drive() {
    if (!controls_) return;
    if (!(car_ && car_->controller) && !findCar()) return;
    const Pose p = pose();
    if (mode_ == Mode::Crash)
        crash(p);
    else
        followPath(p);
}

void Autopilot::followPath(const Pose& p) {
    const Vec2 rear = p.position + car_->rearAxle * p.forward;
    // Searching only a little way round the last place keeps a path that
    // doubles back on itself from pulling the car onto its other leg.
    if (progress_)
        progress_ = line_.nearest(rear, *progress_ - 2.0f, *progress_ + 10.0f);
    else
        progress_ = line_.nearest(rear, -car_->wheelbase - 5.0f, 10.0f);

    const float speed = p.speed;
    const float lookahead =
        kLookaheadBase + kLookaheadPerWheelbase * car_->wheelbase + kLookaheadPerSpeed * std::max(speed, 0.0f);
    const float steer =
        steerToward(rear, p.forward, line_.pointAt(*progress_ + lookahead), car_->wheelbase, car_->maxSteer);
    if (mode_ == Mode::FullThrottle) {
        controls_->throttle = 1.0f;
        controls_->brake = 0.0f;
        setSteer(speed, steer);
        return;
    }

    const float along = *progress_ - car_->rearAxle; // where the origin is on the line
    const float remaining = line_.length() - along;
    if (remaining <= kStopDistance) {
        holdSpeed(speed, 0.0f, steer);
        return;
    }
    float target = line_.speedLimitAt(along + kPreview * std::max(speed, 0.0f));
    target = std::max(target, std::min(kCreepSpeed, remaining));
    holdSpeed(speed, target, steer);
}

void Autopilot::crash(const Pose& p) {
    if (level_.barriers.empty()) return;
    auto footprint = [this](int i) { return levels::Footprint::of(level_.barriers[static_cast<std::size_t>(i)]); };
    if (crashTarget_ < 0) {
        float nearest = std::numeric_limits<float>::infinity();
        for (int i = 0; i < static_cast<int>(level_.barriers.size()); ++i)
            if (const float d = footprint(i).distance(p.position); d < nearest) {
                nearest = d;
                crashTarget_ = i;
            }
        // Chosen once: backing into a barrier behind beats turning round for it.
        crashBackwards_ = glm::dot(footprint(crashTarget_).closestPoint(p.position) - p.position, p.forward) < 0.0f;
    }
    const Vec2 aim = footprint(crashTarget_).closestPoint(p.position);
    const Vec2 rear = p.position + car_->rearAxle * p.forward;
    if (!crashBackwards_) {
        holdSpeed(p.speed, kCrashSpeed, steerToward(rear, p.forward, aim, car_->wheelbase, car_->maxSteer));
    } else {
        // Backwards the rear axle runs the same circle the other way round:
        // the steering that bends the way right going forward bends it left.
        holdSpeed(p.speed, kCrashSpeed, -steerToward(rear, -p.forward, aim, car_->wheelbase, car_->maxSteer), true);
    }
}

float Autopilot::steerToward(Vec2 from, Vec2 heading, Vec2 goal, float wheelbase, float maxSteer) {
    const Vec2 d = goal - from;
    const float distance = glm::length(d);
    if (distance < 1e-3f) return 0.0f;
    const float sinAlpha = cross(heading, d) / distance;
    const float angle = std::atan(2.0f * wheelbase * sinAlpha / distance);
    return std::clamp(angle / maxSteer, -1.0f, 1.0f);
}

void Autopilot::holdSpeed(float speed, float target, float steer, bool backwards) {
    vehicle::VehicleControls& controls = *controls_;
    const float signedSpeed = backwards ? -speed : speed;
    const float accel = kSpeedGain * (target - signedSpeed);
    float throttle = 0.0f, brake = 0.0f;
    if (target <= 0.0f && std::abs(speed) < 0.5f)
        brake = 1.0f; // at rest: hold it there
    else if (accel > 0.0f)
        throttle = std::min(accel / car_->maxAccel, 1.0f);
    else if (accel < -kCoastBand)
        brake = std::min(-accel / car_->maxDecel, 1.0f);
    controls.throttle = backwards ? -throttle : throttle;
    controls.brake = brake;
    setSteer(speed, steer);
}

void Autopilot::setSteer(float speed, float steer) {
    vehicle::VehicleControls& controls = *controls_;
    // The controls give less lock at speed: ask for the angle wanted, as far
    // as the lock allows.
    controls.steer = std::clamp(steer / vehicle::lockShare(controls.feel, speed), -1.0f, 1.0f);
    controls.steerIsAnalogue = true;
}

bool Autopilot::finished() const {
    if (enteredFinishZone()) return true;
    if (!car_ || !car_->controller) return false;
    return levels::Footprint::of(level_.finish).contains(ground(car_->controller->transform().position()));
}

std::optional<float> Autopilot::along() const {
    if (!progress_ || !car_) return std::nullopt;
    return *progress_ - car_->rearAxle;
}

bool Autopilot::touchedBarrier() const { return car_ && car_->contacts && car_->contacts->barrierTouches() > 0; }

bool Autopilot::enteredFinishZone() const { return car_ && car_->contacts && car_->contacts->enteredFinishZone(); }

} // namespace gameplay
