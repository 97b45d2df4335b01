#pragma once
// This game's and its publisher's store identifiers, as both scenes
// configure them.
#include <array>
#include <string_view>

namespace scenes::app_ids {

inline constexpr std::string_view kGame = "com.roadcraft.drive";
inline constexpr std::string_view kDeveloper = "RoadCraft+Games";

// The publisher's other titles, as the promo buttons of both scenes open and name them.
struct Promo {
    std::string_view appId;
    std::string_view title;
};
inline constexpr std::array<Promo, 5> kPromos{{
    {"com.roadcraft.busdrive", "Bus Drive"},
    {"com.roadcraft.truckdrive", "Truck Drive"},
    {"com.roadcraft.taxidrive", "Taxi Drive"},
    {"com.roadcraft.policedrive", "Police Drive"},
    {"com.roadcraft.tractordrive", "Tractor Drive"},
}};

} // namespace scenes::app_ids
