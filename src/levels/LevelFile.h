#pragma once
// Reading and checking level files. A bad file is reported as
// "FILE: FIELD: what is wrong", and nothing half-read is used. Besides boxes
// listed one by one, a file may give "walls": lines of points on the ground,
// each stretch of which becomes a barrier.
#include "levels/ContentError.h"
#include "levels/LevelCheck.h"
#include "levels/LevelData.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace levels {

// Parses one level from text and checks that `vehicle` (the largest vehicle
// of the game) can drive it (LevelCheck.h); `source` names it in errors.
LevelData parseLevel(const std::string& text, const std::string& source, const VehicleEnvelope& vehicle);
// A level's own number, checked against its place by readLevelFolder.
inline constexpr int kMaxLevelNumber = 1000;
inline constexpr std::size_t kMaxGifts = 100;
// Barriers and wall segments are boxes the physics inserts one by one on entering
// the level, at a cost that grows with the square of those stacked together:
// 2,000 stacked boxes enter in well under 0.1 s, 16,000 took 4.5 s, 85,000 minutes.
// The shipped levels hold at most 78.
inline constexpr std::size_t kMaxBoxes = 2000;
// The shipped levels are a few kilobytes; a file past this is not a level.
inline constexpr std::size_t kMaxLevelFileBytes = std::size_t{1} << 20;
LevelData readLevelFile(const std::filesystem::path& file, const VehicleEnvelope& vehicle);
// Reads "level01.json" .. "levelNN.json" from `folder`; each must say its own number.
std::vector<LevelData> readLevelFolder(const std::filesystem::path& folder, int count, const VehicleEnvelope& vehicle);

} // namespace levels
