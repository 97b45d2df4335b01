#pragma once
// Reading and checking level files. A bad file is reported as
// "FILE: FIELD: what is wrong", and nothing half-read is used. Besides boxes
// listed one by one, a file may give "walls": lines of points on the ground,
// each stretch of which becomes a barrier.
#include "levels/LevelData.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace levels {

class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses one level from text and checks that a vehicle can drive it
// (LevelCheck.h); `source` names it in errors.
LevelData parseLevel(const std::string& text, const std::string& source);
// A level's own number, checked against its place by readLevelFolder.
inline constexpr int kMaxLevelNumber = 1000;
inline constexpr std::size_t kMaxGifts = 100;
// The shipped levels are a few kilobytes; a file past this is not a level.
inline constexpr std::size_t kMaxLevelFileBytes = std::size_t{1} << 20;
LevelData readLevelFile(const std::filesystem::path& file);
// Reads "level01.json" .. "levelNN.json" from `folder`; each must say its own number.
std::vector<LevelData> readLevelFolder(const std::filesystem::path& folder, int count);

} // namespace levels
