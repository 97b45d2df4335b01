#pragma once
// The scene's driving input and the vehicle it drives, read from what the
// scene's builder handed over rather than searched for each frame.
#include "core/WorldViewModel.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

namespace view {

inline vehicle::VehicleControls* drivingInputOf(const core::WorldViewModel& drawn) {
    engine::GameObject* input = drawn.drivingInput();
    return input ? input->getComponent<vehicle::VehicleControls>() : nullptr;
}

inline const vehicle::VehicleController* drivenVehicleOf(const core::WorldViewModel& drawn) {
    const engine::GameObject* car = drawn.drivenVehicle();
    return car ? car->getComponent<vehicle::VehicleController>() : nullptr;
}

} // namespace view
