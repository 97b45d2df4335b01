#pragma once
// Level and vehicle numbering shared by the menu and the gameplay scene.
#include <array>

namespace core {

inline constexpr int kLevelCount = 30;
inline constexpr int kVehicleCount = 5;

// The level whose start or completion unlocks vehicle 2..5 ("buy2".."buy5").
struct VehicleMilestone {
    int level;
    int vehicle;
};
inline constexpr std::array<VehicleMilestone, 4> kVehicleMilestones{{{6, 2}, {11, 3}, {16, 4}, {26, 5}}};

// The vehicle that level `level` unlocks, or 0.
constexpr int vehicleUnlockedAt(int level) {
    for (const auto& m : kVehicleMilestones)
        if (m.level == level) return m.vehicle;
    return 0;
}

} // namespace core
