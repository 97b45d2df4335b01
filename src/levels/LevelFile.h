#pragma once
// Reading and checking level files. A bad file is reported as
// "FILE: FIELD: what is wrong", and nothing half-read is used. Besides boxes
// listed one by one, a file may give "walls": lines of points on the ground,
// each stretch of which becomes a barrier.
#include "levels/ContentError.h"
#include "levels/LevelCheck.h"
#include "levels/LevelData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace levels {

// Parses one level from text and checks that `vehicle` (the largest vehicle
// of the game) can drive it (LevelCheck.h); `source` names it in errors.
LevelData parseLevel(const std::string& text, const std::string& source, const VehicleEnvelope& vehicle);
LevelData readLevelFile(const std::filesystem::path& file, const VehicleEnvelope& vehicle);
// Reads "level01.json" .. "levelNN.json" from `folder`; each must say its own number.
std::vector<LevelData> readLevelFolder(const std::filesystem::path& folder, int count, const VehicleEnvelope& vehicle);

} // namespace levels
