#pragma once
// On a level's finish zone (a trigger volume): the vehicle's first entry
// freezes it, celebrates, starts the finish camera and, 3 s later, reports
// the completion; unless a crash has already decided the try.
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

#include <string_view>

namespace vehicle {
class VehicleController;
}

namespace gameplay {

class GameManager;

class Finishscript : public engine::BehaviourOf<Finishscript> {
public:
    static constexpr std::string_view kTypeName = "Finishscript";
    static void describe(engine::TypeBuilder<Finishscript>& type);

    engine::Ref<GameManager> gameController;
    engine::Ref<vehicle::VehicleController> controler;
    float rotateSpeed = 2.0f; // scene units per second
    engine::Ref<engine::GameObject> cameraRotate;
    engine::Ref<engine::AudioSource> clapping;

    Finishscript() = default;
    Finishscript(const Finishscript& other)
        : BehaviourOf(other),
          rotateSpeed(other.rotateSpeed),
          cameraRotate(other.cameraRotate),
          clapping(other.clapping) {}

    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;

    void complete();
    void camoff() {}

private:
    void setFrozen(bool frozen);
    bool activeCam = false;
    bool once = false;
};

} // namespace gameplay
