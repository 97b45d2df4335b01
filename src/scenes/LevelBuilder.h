#pragma once
// Turns level data into scene objects: the level root (inactive until chosen)
// with its barriers, finish zone and spawn point, and the vehicle templates.
#include "content/VehicleStats.h"
#include "core/WorldViewModel.h"
#include "engine/Runtime.h"
#include "levels/LevelData.h"

namespace scenes {

struct BuiltLevel {
    engine::GameObject* root = nullptr;
    engine::GameObject* spawnPoint = nullptr;
    engine::GameObject* finishZone = nullptr;
    core::LevelView drawn; // what the view draws of it
};

// A barrier this long or longer (m, along either side) is drawn as a wall.
inline constexpr float kWallLength = 5.0f;

// Level N (1-based) as "Levels[N-1]" with its spawn point "InstantiationPoint[N-1]".
BuiltLevel buildLevel(engine::Runtime& rt, const levels::LevelData& level);

// Vehicle k (1-based) as "Cars[k-1]" under `parent`, tagged "Player", with its
// crash handling; `celebration` is the effect copied above it at the finish.
engine::GameObject& buildVehicleTemplate(engine::Runtime& rt, const content::VehicleStats& stats, int vehicle,
                                         engine::GameObject& parent, engine::GameObject& celebration);

// The endless ground every level stands on.
engine::GameObject& buildGround(engine::Runtime& rt);

} // namespace scenes
