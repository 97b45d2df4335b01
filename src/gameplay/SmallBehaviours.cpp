/*
 * Three small per-frame behaviours: one turns an object towards its target, one points the follow
 * camera at the player or at the vehicle they sit in, and one sets an animator flag from the
 * vehicle's speed. Each skips its work while a reference it needs is empty.
 */
#include "gameplay/SmallBehaviours.h"

namespace gameplay {

void LookAt::update() {
    if (engine::GameObject* t = target.get()) transform().lookAt(t->transform().position(), engine::kUp);
}

void PlayerTracker::update() {
    CamTarget* camera = camTarget.get();
    PhysicsCharacterController* player = playerController.get();
    if (!camera || !player) return;
    if (player->insideVehicle) {
        CarModelControl* car = player->targetCar.get();
        // A player inside a vehicle with no targetCar clears the camera's target instead of
        // keeping the old one.
        camera->target = car ? engine::Ref<engine::GameObject>(car->gameObject()) : engine::Ref<engine::GameObject>();
    } else {
        camera->target = player->gameObject();
    }
}

void Paraglider::start() { carMotor = gameObject().getComponent<CarMotor>(); }

void Paraglider::update() {
    engine::Animator* animator = paraglider.get();
    CarMotor* motor = carMotor.get();
    // Strictly above 5: a velocity of exactly 5 leaves the flag off.
    if (animator && motor) animator->setBool("Rise", motor->velocity > 5.0f);
}

} // namespace gameplay
