#pragma once
// How the on-screen controls drive the vehicle on a phone.
#include <string_view>

namespace vehicle {

enum class ControlMode { Buttons = 0, Tilt = 1, Steering = 2 };

constexpr std::string_view toString(ControlMode mode) {
    switch (mode) {
    case ControlMode::Buttons: return "Buttons";
    case ControlMode::Tilt: return "Tilt";
    case ControlMode::Steering: return "Steering";
    }
    return "Buttons";
}

} // namespace vehicle
