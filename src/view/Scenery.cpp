/*
 * Turns a level's data into a fixed list of trees. drivingArea boxes in the level's own geometry,
 * and sceneryFor scatters candidates through four bands outside that box. Each choice is a
 * unitHash of a seed taken from the level number, so the same level gives the same list on every
 * call.
 */
#include "view/Scenery.h"

#include "levels/Footprint.h"
#include "view/UnitHash.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>

namespace view {

namespace {

void grow(LevelBounds& b, engine::Vec2 p) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
}
} // namespace

LevelBounds drivingArea(const levels::LevelData& level) {
    // The box starts as a single point at the spawn, so the world's origin is not taken in unless
    // the level reaches it.
    LevelBounds b{{level.spawn.position.x, level.spawn.position.z}, {level.spawn.position.x, level.spawn.position.z}};
    for (const engine::Vec2 p : level.path) grow(b, p);
    auto addBox = [&](const levels::BoxPlacement& box) {
        const levels::Footprint f = levels::Footprint::of(box);
        grow(b, f.lowerBound());
        grow(b, f.upperBound());
    };
    for (const levels::BoxPlacement& box : level.barriers) addBox(box);
    addBox(level.finish);
    return b;
}

std::vector<SceneryItem> sceneryFor(const levels::LevelData& level) {
    const LevelBounds area = drivingArea(level);
    const LevelBounds keepOut{area.min - engine::Vec2(kClearance), area.max + engine::Vec2(kClearance)};
    const engine::Vec2 centre = 0.5f * (area.min + area.max);
    const engine::Vec2 half = 0.5f * (area.max - area.min);
    std::vector<SceneryItem> items;
    // A level uses hash inputs seed to seed + 138, and seeds lie 7919 apart, so neighbouring
    // levels share none.
    const auto seed = static_cast<std::uint32_t>(level.number * 7919);
    // Trees in a band 0 to 30 m outside the driving area, on every side. Few
    // of them: the software renderer pays for every pixel they cover.
    constexpr std::uint32_t kTrees = 28;
    for (std::uint32_t i = 0; i < kTrees; ++i) {
        const float side = unitHash(seed + i * 5u);
        const float along = unitHash(seed + i * 5u + 1u) * 2.0f - 1.0f;
        // Gives 5.5 m up to 35.5 m beyond the driving area's edge. The sideways spread below grows
        // by the same distance, which lets trees fill the corners too.
        const float out = kClearance + 1.5f + 30.0f * unitHash(seed + i * 5u + 2u);
        engine::Vec2 p = centre;
        if (side < 0.25f)
            p += engine::Vec2{-half.x - out, along * (half.y + out)};
        else if (side < 0.5f)
            p += engine::Vec2{half.x + out, along * (half.y + out)};
        else if (side < 0.75f)
            p += engine::Vec2{along * (half.x + out), -half.y - out};
        else
            p += engine::Vec2{along * (half.x + out), half.y + out};
        if (keepOut.contains(p)) continue;
        items.push_back({p, 4.0f + 4.0f * unitHash(seed + i * 5u + 3u)});
    }
    return items;
}

} // namespace view
