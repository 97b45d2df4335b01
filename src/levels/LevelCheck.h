#pragma once
// Whether a level can be driven at all, checked when it is read: the vehicle
// must fit at the spawn, the finish zone must be reachable from there, and
// the path the autopilot follows must keep clear of every barrier. Failures
// throw LevelFileError as "SOURCE: FIELD: why", e.g.
// "level07.json: finish: cannot be reached from the spawn". Reachability is
// worked out on a grid of quarter-metre cells, so a gap less than about a
// cell wider than the vehicle may be refused.
#include "levels/LevelData.h"

#include <string>

namespace levels {

// The room a vehicle needs on the ground: the largest of assets/vehicles.json
// (the truck), so that every vehicle fits wherever this one does.
struct VehicleEnvelope {
    float halfWidth = 1.15f;
    float halfLength = 3.2f;
};

void checkLevel(const LevelData& level, const std::string& source, const VehicleEnvelope& vehicle = {});

} // namespace levels
