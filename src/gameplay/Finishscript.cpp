/*
 * Ends a try when the player enters the zone. onTriggerEnter() claims the outcome, freezes the
 * vehicle and sets activeCam, which lets update() move the camera. The delayed complete() then
 * releases the vehicle and passes the result to GameManager.
 */
#include "gameplay/Finishscript.h"

#include "core/Tags.h"
#include "engine/Runtime.h"
#include "gameplay/Attempt.h"
#include "gameplay/FailTrigger.h"
#include "gameplay/GameManager.h"
#include "physics/RigidBody.h"
#include "vehicle/VehicleController.h"

namespace gameplay {

void Finishscript::describe(engine::TypeBuilder<Finishscript>& type) {
    type.op("complete", &Finishscript::complete)
        .op("camoff", &Finishscript::camoff)
        .field("rotateSpeed", &Finishscript::rotateSpeed);
}

void Finishscript::start() {
    activeCam = false;
    gameController = runtime().findObjectOfType<GameManager>();
    controler = runtime().findObjectOfType<vehicle::VehicleController>();
}

// A missing vehicle or body makes this a no-op, so both the freeze and the release can be called
// without checking.
void Finishscript::setFrozen(bool frozen) {
    if (vehicle::VehicleController* car = controler.get())
        if (physics::RigidBody* body = car->body()) body->setKinematic(frozen);
}

void Finishscript::update() {
    if (!activeCam) return;
    engine::GameObject* camera = cameraRotate.get();
    if (!camera) return;
    // The zone's forward, read as a move along the camera's own axes.
    const engine::Vec3 step = -transform().forward() * rotateSpeed * runtime().time().deltaTime;
    // With forward (0, 0, 1), rotateSpeed 2 and a 0.02 s frame, the step is (0, 0, -0.04).
    camera->transform().translate(step, engine::Space::Self);
}

void Finishscript::onTriggerEnter(engine::GameObject& other) {
    if (!other.compareTag(core::tags::kPlayer) || once) return;
    GameManager* gm = gameController.get();
    // Without a manager or an attempt the finish counts unopposed.
    if (Attempt* attempt = gm ? gm->attempt.get() : nullptr)
        if (!attempt->decide(Attempt::Outcome::Finished)) return; // a crash came first
    setFrozen(true);
    // The effect's template is held by the player's FailTrigger, not by this zone.
    if (engine::GameObject* player = runtime().findWithTag(core::tags::kPlayer))
        if (FailTrigger* trigger = player->getComponent<FailTrigger>()) trigger->GeneratePareticles();
    once = true;
    if (engine::AudioSource* sound = clapping.get()) sound->play();
    invoke(&Finishscript::complete, 3.0f);
    // Not cleared by complete(), so the camera keeps moving behind the completion panel.
    activeCam = true;
}

void Finishscript::complete() {
    if (engine::AudioSource* sound = clapping.get()) sound->stop();
    engine::setActive(cameraRotate, true);
    setFrozen(false);
    if (GameManager* gm = gameController.get()) gm->LevelCompleted();
}

} // namespace gameplay
