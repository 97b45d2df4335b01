#pragma once
// Everything designers change, read once at start-up from the asset folder:
// the thirty levels and the five vehicles. A bad file stops the start with an
// error naming the file and the field.
#include "content/VehicleStats.h"
#include "levels/LevelCheck.h"
#include "levels/LevelData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct GameContent {
    std::vector<levels::LevelData> levels;
    std::vector<VehicleStats> vehicles;
};

// The vehicles first: the levels are checked against the largest of them.
// Bad content throws levels::ContentFileError (a VehicleFileError or a
// LevelFileError) naming the file and the field.
GameContent loadGameContent(const std::filesystem::path& assetFolder);
std::vector<VehicleStats> readVehicles(const std::filesystem::path& file);
// The widest and the longest of `vehicles`, as one envelope.
levels::VehicleEnvelope largestOf(const std::vector<VehicleStats>& vehicles);

// The vehicle list "vehicles.json" holds; `source` names it in errors, which are
// levels::LevelFileError "SOURCE: FIELD: why".
std::vector<VehicleStats> parseVehicles(const std::string& text, const std::string& source);
std::vector<VehicleStats> readVehicles(const std::filesystem::path& file);

} // namespace content
