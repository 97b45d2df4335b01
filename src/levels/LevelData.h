#pragma once
// One level as designers write it in assets/levels: where the vehicle starts,
// the barriers to avoid, the finish zone to reach and the line a good driver
// follows. Positions in metres on the ground plane (y up); yaw in degrees.
#include "engine/Math.h"

#include <string>
#include <vector>

namespace levels {

struct Placement {
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;
};

struct BoxPlacement {
    engine::Vec3 position{0.0f};
    engine::Vec3 size{1.0f};
    float yaw = 0.0f;
    // Where the file defines it ("barriers[3]", "walls[1] segment 2"), for messages.
    std::string field;
};

// The times that earn the medals, in seconds of the drive's clock, derived
// from the autopilot's drive by level_difficulty; all 0 where a file gives none.
struct ParTimes {
    float gold = 0.0f;
    float silver = 0.0f;
    float bronze = 0.0f;
};

struct LevelData {
    int number = 0;
    std::string title;
    Placement spawn;
    BoxPlacement finish;
    // Every obstacle, the boxes a file lists and those its walls are made of.
    std::vector<BoxPlacement> barriers;
    std::vector<engine::Vec2> path; // (x, z) points from the spawn to the finish
    std::vector<Placement> gifts;
    ParTimes medals;
};

} // namespace levels
