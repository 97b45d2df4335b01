#pragma once
// This game's and its publisher's store identifiers, as both scenes
// configure them.
#include <array>
#include <string_view>

namespace scenes::app_ids {

inline constexpr std::string_view kGame = "com.roadcraft.drive";
inline constexpr std::string_view kDeveloper = "RoadCraft+Games";
inline constexpr std::array<std::string_view, 5> kPromos{"com.roadcraft.busdrive", "com.roadcraft.truckdrive",
                                                         "com.roadcraft.taxidrive", "com.roadcraft.policedrive",
                                                         "com.roadcraft.tractordrive"};

} // namespace scenes::app_ids
