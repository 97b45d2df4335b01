#pragma once
// Trees around a level, placed once from the level's own data so
// that they stand in the same places every time and never inside the area
// the player drives in: everything stays outside the box around the level's
// barriers, finish and path, grown by kClearance.
#include "engine/Math.h"
#include "levels/LevelData.h"

#include <vector>

namespace view {

struct SceneryItem {
    engine::Vec2 at{0.0f}; // (x, z) on the ground
    float size = 1.0f;     // m: the tree's height
};

struct LevelBounds {
    engine::Vec2 min{0.0f}, max{0.0f};
    bool contains(engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

inline constexpr float kClearance = 4.0f; // m between the driving area and the nearest trunk

// The level's barriers, finish zone and path, corner to corner.
LevelBounds drivingArea(const levels::LevelData& level);
std::vector<SceneryItem> sceneryFor(const levels::LevelData& level);

} // namespace view
