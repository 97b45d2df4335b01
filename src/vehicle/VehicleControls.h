#pragma once
// The on-screen driving controls. Whatever presses them (touch buttons, the
// keyboard, a steering wheel, a script, the autopilot) sets the held inputs;
// while the controls are up they drive the scene's vehicle every frame.
// Hidden controls drive nothing and let go of the vehicle.
#include "engine/Behaviour.h"
#include "vehicle/VehicleController.h"

#include <string_view>

namespace vehicle {

class VehicleControls : public engine::BehaviourOf<VehicleControls> {
public:
    static constexpr std::string_view kTypeName = "VehicleControls";

    // Held inputs, -1 to 1 (brake 0 to 1).
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    bool readKeyboard = true;

    void update() override;
    void onDisable() override;

private:
    VehicleController* target();
    engine::Ref<VehicleController> target_;
};

} // namespace vehicle
