#pragma once
// Small behaviours scenes may attach: a look-at, a camera-target tracker, a
// paraglider switch driven by speed, and a state hook that turns root motion
// off while its animation state plays.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "gameplay/CharacterKit.h"

#include <string_view>

namespace gameplay {

class LookAt : public engine::BehaviourOf<LookAt> {
public:
    static constexpr std::string_view kTypeName = "LookAt";
    engine::Ref<engine::GameObject> target;
    void update() override;
};

class PlayerTracker : public engine::BehaviourOf<PlayerTracker> {
public:
    static constexpr std::string_view kTypeName = "PlayerTracker";
    engine::Ref<CamTarget> camTarget;
    engine::Ref<PhysicsCharacterController> playerController;
    void update() override;
};

class Paraglider : public engine::BehaviourOf<Paraglider> {
public:
    static constexpr std::string_view kTypeName = "Paraglider";
    engine::Ref<engine::Animator> paraglider;
    engine::Ref<CarMotor> carMotor;
    void start() override;
    void update() override;
};

class RootMotionOff : public engine::StateMachineBehaviour {
public:
    float ColliderTestTime = 0.0f; // nothing reads it
    void onStateEnter(engine::Animator& animator) override { animator.applyRootMotion = false; }
    void onStateExit(engine::Animator& animator) override { animator.applyRootMotion = true; }
};

} // namespace gameplay
