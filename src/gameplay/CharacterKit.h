#pragma once
// The few members of the character-and-vehicle kit that the small scene
// behaviours rely on. The kit's other behaviour is not part of this game.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

#include <string_view>

namespace gameplay {

// What a follow camera looks at.
class CamTarget : public engine::BehaviourOf<CamTarget> {
public:
    static constexpr std::string_view kTypeName = "CamTarget";
    engine::Ref<engine::GameObject> target;
};

// A vehicle a character can drive.
class CarModelControl : public engine::BehaviourOf<CarModelControl> {
public:
    static constexpr std::string_view kTypeName = "CarModelControl";
};

// A character moved by physics, who may be sitting in a vehicle.
class PhysicsCharacterController : public engine::BehaviourOf<PhysicsCharacterController> {
public:
    static constexpr std::string_view kTypeName = "PhysicsCharacterController";
    bool insideVehicle = false;
    engine::Ref<CarModelControl> targetCar;
};

// A vehicle's drive, reporting its speed.
class CarMotor : public engine::BehaviourOf<CarMotor> {
public:
    static constexpr std::string_view kTypeName = "CarMotor";
    float velocity = 0.0f;
};

// Where a wheel leaves its tyre marks.
class Skidmarks : public engine::BehaviourOf<Skidmarks> {
public:
    static constexpr std::string_view kTypeName = "Skidmarks";
};

} // namespace gameplay
