#pragma once
// How hard a level is, measured from the autopilot's drive through the real
// gameplay scene: the least room it left between the vehicle and a barrier,
// how far it turned the wheel (at most and on average) and how long the drive
// took, folded into one number to rank levels by.
#include "levels/LevelData.h"

#include <filesystem>
#include <limits>
#include <string>

namespace app {

struct LevelDifficulty {
    int level = 0;
    std::string title;
    bool finished = false;
    double seconds = 0.0;                                     // game time to the finish
    float clearance = std::numeric_limits<float>::infinity(); // m, least room to a barrier
    float peakSteer = 0.0f;                                   // 0..1 of full lock
    float meanSteer = 0.0f;
    // 10 x mean steer + 2 x peak steer + 2.5 / least room (m) + time / 30 s:
    // steering work counts most, then tightness, a long drive a little.
    float score = 0.0f;
};

// Drives level `level` of the assets in `assets` with vehicle `vehicle` (1..5).
LevelDifficulty measureLevel(const std::filesystem::path& assets, int level, int vehicle);

// The medals' par times from the autopilot's time to the finish (the
// hatchback's): gold a little under it, silver a little over, bronze well
// over; tenths of a second.
levels::ParTimes parTimesFor(double autopilotSeconds);

// `text` of a level file with its "medals" line set to `par` (replaced, or
// added under the title), the rest of the file as it was written. Throws
// std::invalid_argument for a file with neither line on a line of its own.
std::string withMedals(const std::string& text, const levels::ParTimes& par);

} // namespace app
