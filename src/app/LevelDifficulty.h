#pragma once
// How hard a level is, measured from the autopilot's drive through the real
// gameplay scene: the least room it left between the vehicle and a barrier,
// how far it turned the wheel (at most and on average) and how long the drive
// took, folded into one number to rank levels by.
#include "levels/LevelData.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where along the level's path (m from its first point) a drive pressed the
// brake, and how fast it went then (m/s).
struct BrakePress {
    float along = 0.0f;
    float speed = 0.0f;
};

// The autopilot's line driven at full throttle, never lifting or braking.
struct FullThrottleRun {
    bool crashed = false;  // touched a barrier
    bool finished = false; // reached the finish zone first
    float along = 0.0f;    // m along the path where it ended
    float speed = 0.0f;    // m/s then
};

struct LevelDifficulty {
    int level = 0;
    std::string title;
    bool finished = false;
    double seconds = 0.0;                                     // game time to the finish
    float clearance = std::numeric_limits<float>::infinity(); // m, least room to a barrier
    float peakSteer = 0.0f;                                   // 0..1 of full lock
    float meanSteer = 0.0f;
    std::vector<BrakePress> brakes; // each time the autopilot went from no brake to brake
    // 10 x mean steer + 2 x peak steer + 2.5 / least room (m) + time / 30 s:
    // steering work counts most, then tightness, a long drive a little.
    float score = 0.0f;
};

// Drives level `level` of the assets in `assets` with vehicle `vehicle` (1..5).
LevelDifficulty measureLevel(const std::filesystem::path& assets, int level, int vehicle);

// The autopilot's line in level `level` driven by vehicle `vehicle` at full throttle.
FullThrottleRun driveFullThrottle(const std::filesystem::path& assets, int level, int vehicle);

// A level asks for the brake where the full-throttle line crashes and the
// autopilot, which finished, pressed the brake in the run-up to that place:
// of its presses at most `runUp` m before it, the one at the highest speed.
std::optional<BrakePress> brakeBeforeCrash(const LevelDifficulty& autopilot, const FullThrottleRun& fullThrottle,
                                           float runUp = 60.0f);

// The medals' par times from the autopilot's time to the finish (the
// hatchback's): gold a little under it, silver a little over, bronze well
// over; tenths of a second.
levels::ParTimes parTimesFor(double autopilotSeconds);

// `text` of a level file with its "medals" line set to `par` (replaced, or
// added under the title), the rest of the file as it was written. Throws
// std::invalid_argument for a file with neither line on a line of its own.
std::string withMedals(const std::string& text, const levels::ParTimes& par);

} // namespace app
