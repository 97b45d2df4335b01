#pragma once
// Whether a level can be driven at all, checked when it is read: the vehicle
// must fit at the spawn, the finish zone must be reachable from there, and
// the path the autopilot follows must keep clear of every barrier. Failures
// throw LevelFileError as "SOURCE: FIELD: why", e.g.
// "level07.json: finish: cannot be reached from the spawn". Reachability is
// worked out on a grid of quarter-metre cells, so a gap less than about a
// cell wider than the vehicle may be refused.
#include "levels/ContentError.h"
#include "levels/LevelData.h"

#include <string>

namespace levels {

// The room a vehicle needs on the ground. Levels are checked with the largest
// of the game's vehicles (the widest and the longest of the vehicles' file),
// so that every vehicle fits wherever this one does.
struct VehicleEnvelope {
    float halfWidth = 0.0f;
    float halfLength = 0.0f;
};

void checkLevel(const LevelData& level, const std::string& source, const VehicleEnvelope& vehicle);

} // namespace levels
