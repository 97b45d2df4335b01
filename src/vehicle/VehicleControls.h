#pragma once
// The on-screen driving controls. Whatever presses them (touch buttons, the
// keyboard, a steering wheel, a script, the autopilot) sets the held inputs;
// while the controls are up they drive the scene's vehicle every frame.
// Hidden controls drive nothing and let go of the vehicle.
#include "engine/Behaviour.h"
#include "vehicle/SteeringFeel.h"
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
    // An analogue `steer` (a wheel, tilt, a stick, the autopilot) is the
    // wheels' share of the lock as it stands; a digital one (arrows, a script's
    // held input) is a target they turn toward at the feel's rate. The
    // keyboard is always digital. Every input gets the lock the speed allows.
    bool steerIsAnalogue = false;
    bool readKeyboard = true;
    SteeringFeel feel;

    void update() override;
    void onDisable() override;

private:
    VehicleController* target();
    engine::Ref<VehicleController> target_;
    DigitalSteering digital_;
};

} // namespace vehicle
