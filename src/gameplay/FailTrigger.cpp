/*
 * Turns a barrier hit into a failed try in two steps. onCollisionEnter() claims the outcome,
 * freezes the vehicle and schedules crashImage(), which undoes the freeze and hands over to
 * GameManager. Finishscript calls GeneratePareticles() on the player's instance when the finish is
 * reached.
 */
#include "gameplay/FailTrigger.h"

#include "core/Tags.h"
#include "engine/Runtime.h"
#include "gameplay/GameManager.h"
#include "physics/RigidBody.h"
#include "vehicle/VehicleController.h"

namespace gameplay {

void FailTrigger::describe(engine::TypeBuilder<FailTrigger>& type) {
    type.op("crashImage", &FailTrigger::crashImage).op("GeneratePareticles", &FailTrigger::GeneratePareticles);
}

void FailTrigger::start() {
    runtime().setTimeScale(1.0f);
    fail = runtime().findObjectOfType<GameManager>();
    crashh_image = runtime().findObjectOfType<GameManager>();
    controler = runtime().findObjectOfType<vehicle::VehicleController>();
}

void FailTrigger::setFrozen(bool frozen) {
    if (vehicle::VehicleController* car = controler.get())
        if (physics::RigidBody* body = car->body()) body->setKinematic(frozen);
}

// With no manager or no attempt there is nothing to arbitrate, so the crash goes ahead.
bool FailTrigger::decides(Attempt::Outcome outcome) {
    GameManager* gm = fail.get();
    Attempt* attempt = gm ? gm->attempt.get() : nullptr;
    return !attempt || attempt->decide(outcome);
}

void FailTrigger::onCollisionEnter(engine::GameObject& other) {
    if (!other.compareTag(core::tags::kBarrier) || once) return;
    // Asked only after the barrier and once tests, because asking also claims the outcome:
    // touching anything else must not settle the try.
    if (!decides(Attempt::Outcome::Crashed)) return; // the finish came first
    setFrozen(true);
    once = true;
    runtime().device().vibrate();
    if (GameManager* gm = crashh_image.get()) engine::setActive(gm->crashh, true);
    if (GameManager* gm = fail.get())
        if (engine::AudioSource* sound = gm->crash.get()) sound->play();
    // LevelFailed() adds its own 1.5 s before the failed panel, so the panel comes about 3 s after
    // the hit.
    invoke(&FailTrigger::crashImage, 1.5f);
    if (GameManager* gm = fail.get()) engine::setActive(gm->vehicleControls, false);
}

void FailTrigger::crashImage() {
    setFrozen(false);
    if (GameManager* gm = crashh_image.get()) engine::setActive(gm->crashh, false);
    if (GameManager* gm = fail.get()) gm->LevelFailed();
    runtime().setTimeScale(1.0f);
}

// Does nothing without a template; otherwise the copy appears 0.6 units above this object's
// position.
void FailTrigger::GeneratePareticles() {
    engine::GameObject* effect = particles.get();
    if (!effect) return;
    const engine::Vec3 above = transform().position() + engine::Vec3{0.0f, 0.6f, 0.0f};
    runtime().instantiate(*effect, above, engine::identityRotation());
}

} // namespace gameplay
