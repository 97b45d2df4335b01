#pragma once
// Everything designers change, read once at start-up from the asset folder:
// the thirty levels and the five vehicles. A bad file stops the start with an
// error naming the file and the field.
#include "levels/LevelData.h"
#include "scenes/VehicleSpec.h"

#include <filesystem>
#include <string>
#include <vector>

namespace scenes {

struct GameContent {
    std::vector<levels::LevelData> levels;
    std::vector<VehicleSpec> vehicles;
};

GameContent loadGameContent(const std::filesystem::path& assetFolder);

// The vehicle list "vehicles.json" holds; `source` names it in errors, which are
// levels::LevelFileError "SOURCE: FIELD: why".
std::vector<VehicleSpec> parseVehicles(const std::string& text, const std::string& source);
std::vector<VehicleSpec> readVehicles(const std::filesystem::path& file);

} // namespace scenes
