#pragma once
// Everything designers change, read once at start-up from the asset folder:
// the thirty levels and the five vehicles. A bad file stops the start with an
// error naming the file and the field.
#include "levels/LevelData.h"
#include "scenes/VehicleSpec.h"

#include <filesystem>
#include <vector>

namespace scenes {

struct GameContent {
    std::vector<levels::LevelData> levels;
    std::vector<VehicleSpec> vehicles;
};

GameContent loadGameContent(const std::filesystem::path& assetFolder);

} // namespace scenes
