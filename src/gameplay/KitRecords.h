#pragma once
// Plain records of the vehicle kit: a seat a character enters by, and a wheel.
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "gameplay/CharacterKit.h"
#include "physics/VehicleDef.h"

#include <cstdint>
#include <vector>

namespace gameplay {

// A key-framed curve (time, value), as the kit's door animations use.
struct AnimationCurve {
    std::vector<engine::Vec2> keys;
};

// A wheel's physics collider, as the kit sees it.
struct WheelCollider {
    float radius = physics::kWheelRadius;
    float suspensionDistance = physics::kSuspensionRestLength;
};

// Where a wheel touched the ground in the last step.
struct WheelHit {
    engine::Vec3 point{0.0f};
    engine::Vec3 normal{0.0f, 1.0f, 0.0f};
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

struct EntryPoint {
    engine::Ref<engine::GameObject> entryPoint;
    float seatHeight = 0.0f;
    bool driver = false;
    bool leftSide = false;
    bool hasDoor = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> doorModel;
    engine::Vec3 hingeAxis{0.0f, 1.0f, 0.0f}; // the world's up direction
    AnimationCurve enterCurve;
    AnimationCurve exitCurve;
    bool enter = false;
    bool exit = false;
    float startTime = 0.0f;
    float curveDuration = 0.0f;
};

struct Wheel {
    WheelCollider* collider = nullptr; // not owned: the kit's wheel collider
    engine::Ref<engine::GameObject> wheelModel;
    bool drive = false;
    bool powerBrake = false;
    bool fullBrake = false;
    bool steer = false;
    engine::Ref<Skidmarks> skidmark;
    WheelHit hit;
    engine::Vec3 lastPosition{0.0f};
    std::int32_t lastSkid = 0;
    bool skidding = false;
};

} // namespace gameplay
