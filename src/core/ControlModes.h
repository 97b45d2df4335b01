#pragma once
// The driving control modes as the store keeps them under "Controller":
// 1 buttons, 2 tilt, 3 steering wheel. The menu and the gameplay scene both
// read and write the key through this one table.
#include "vehicle/ControlMode.h"

#include <cstdint>
#include <optional>

namespace core {

struct StoredControlMode {
    vehicle::ControlMode mode;
    std::int32_t stored;
};

inline constexpr StoredControlMode kStoredControlModes[] = {
    {vehicle::ControlMode::Buttons, 1},
    {vehicle::ControlMode::Tilt, 2},
    {vehicle::ControlMode::Steering, 3},
};

constexpr std::int32_t storedValueOf(vehicle::ControlMode mode) {
    for (const StoredControlMode& m : kStoredControlModes)
        if (m.mode == mode) return m.stored;
    return kStoredControlModes[0].stored;
}

// None for a value no mode is stored as.
constexpr std::optional<vehicle::ControlMode> controlModeOf(std::int32_t stored) {
    for (const StoredControlMode& m : kStoredControlModes)
        if (m.stored == stored) return m.mode;
    return std::nullopt;
}

} // namespace core
