#pragma once
// On the driven vehicle: the first touch of a barrier freezes the vehicle,
// shows the crash picture and, 1.5 s later, reports the failure; unless the
// finish has already decided the try.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "gameplay/Attempt.h"

#include <string_view>

namespace vehicle {
class VehicleController;
}

namespace gameplay {

class GameManager;

class FailTrigger : public engine::BehaviourOf<FailTrigger> {
public:
    static constexpr std::string_view kTypeName = "FailTrigger";
    static void describe(engine::TypeBuilder<FailTrigger>& type);

    engine::Ref<GameManager> fail;
    engine::Ref<GameManager> crashh_image;
    engine::Ref<vehicle::VehicleController> controler;
    engine::Ref<engine::GameObject> particles; // the celebration effect's template

    FailTrigger() = default;
    FailTrigger(const FailTrigger& other) : BehaviourOf(other), particles(other.particles) {}

    void start() override;
    void onCollisionEnter(engine::GameObject& other) override;

    void crashImage();
    void GeneratePareticles();

private:
    void setFrozen(bool frozen);
    bool decides(Attempt::Outcome outcome);
    bool once = false;
};

} // namespace gameplay
