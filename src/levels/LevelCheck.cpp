/*
 * Checks a level in three steps; the first failure throws and ends the check. Each barrier becomes
 * a Footprint once, and the steps share that list, whose indices match level.barriers so that a
 * message can name the barrier's own field. The spawn is tested with the vehicle's full rectangle,
 * while reachability and the path treat the vehicle as a disc of half its width. Those two also
 * count their work and give up past a fixed limit.
 */
#include "levels/LevelCheck.h"

#include "levels/ClearanceGrid.h"
#include "levels/Footprint.h"
#include "levels/LevelFile.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace levels {
namespace {

using engine::Vec2;

[[noreturn]] void fail(const std::string& source, const std::string& field, const std::string& why) {
    throw LevelFileError(fmt::format("{}: {}: {}", source, field, why));
}

// Drops the height: the result's y is the world's z, as Footprint expects.
Vec2 ground(engine::Vec3 p) { return {p.x, p.z}; }

// The most cells the barriers may cover in all, and the most barrier tests the
// path may take: hundreds of times what the shipped levels need, yet a bound,
// so that a small file of huge or many barriers is refused in a moment rather
// than checked for minutes.
constexpr std::size_t kMaxCheckSteps = 16'000'000;
// The grid keeps one run of covered cells per barrier and row: bounded too, so
// that many thin barriers cannot make it hold more than a few megabytes.
constexpr std::size_t kMaxCoveredRuns = 1'000'000;

// overlaps counts touching, so a barrier flush against the vehicle's outline is refused too.
void checkSpawn(const LevelData& level, const std::vector<Footprint>& barriers, const std::string& source,
                const VehicleEnvelope& vehicle) {
    const Footprint car{ground(level.spawn.position), {vehicle.halfWidth, vehicle.halfLength}, level.spawn.yaw};
    for (std::size_t i = 0; i < barriers.size(); ++i)
        if (car.overlaps(barriers[i]))
            fail(source, "spawn", fmt::format("the vehicle would stand inside {}", level.barriers[i].field));
}

void checkReachable(const LevelData& level, const std::vector<Footprint>& barriers, const std::string& source,
                    const VehicleEnvelope& vehicle) {
    const Footprint finish = Footprint::of(level.finish);
    const Vec2 spawn = ground(level.spawn.position);
    // Room to drive round the outside of everything: the ground is endless.
    Vec2 lower = glm::min(spawn, finish.lowerBound()), upper = glm::max(spawn, finish.upperBound());
    for (const Footprint& b : barriers) {
        lower = glm::min(lower, b.lowerBound());
        upper = glm::max(upper, b.upperBound());
    }
    // A barrier covers cells up to half a width beyond its edge, so the extra metre keeps a free
    // lane outside the outermost one. With a half width of 1 the margin is 2: the barrier takes 1
    // and leaves 1, four quarter-metre cells.
    const Vec2 margin(vehicle.halfWidth + 1.0f);
    ClearanceGrid grid(lower - margin, upper + margin, vehicle.halfWidth);
    std::size_t visited = 0;
    // Both limits are tested after each barrier, so a level over them stops before the rest are
    // added. Every barrier must be in the grid before connects runs, since it derives the free
    // runs from the covered ones.
    for (const Footprint& b : barriers)
        if ((visited += grid.block(b)) > kMaxCheckSteps)
            fail(source, "barriers",
                 fmt::format("cover too much ground to check (more than {} grid cells in all)", kMaxCheckSteps));
        else if (grid.coveredRuns() > kMaxCoveredRuns)
            fail(source, "barriers",
                 fmt::format("cover too much ground to check (more than {} runs of grid cells)", kMaxCoveredRuns));
    if (!grid.connects(spawn, finish)) fail(source, "finish", "cannot be reached from the spawn");
}

void checkPath(const LevelData& level, const std::vector<Footprint>& barriers, const std::string& source,
               const VehicleEnvelope& vehicle) {
    const std::vector<Vec2>& path = level.path;
    // Has to come first: front() and back() below are undefined on an empty path.
    if (path.size() < 2) fail(source, "path", "expected at least two [x, z] points");
    const float fromSpawn = glm::length(path.front() - ground(level.spawn.position));
    if (fromSpawn > vehicle.halfLength)
        fail(source, "path[0]",
             fmt::format("starts {:.1f} m from the spawn, more than half a vehicle's length", fromSpawn));
    if (!Footprint::of(level.finish).contains(path.back()))
        fail(source, fmt::format("path[{}]", path.size() - 1), "ends outside the finish zone");

    // One budget for the whole path, drawn on by the bounds tests in near and the distance tests
    // in tooClose. Each adds its count before its loop starts, so the limit stops the work before
    // it is done.
    std::size_t tests = 0;
    auto spend = [&](std::size_t count) {
        if ((tests += count) > kMaxCheckSteps)
            fail(source, "path",
                 fmt::format("too long to check against its barriers (more than {} tests)", kMaxCheckSteps));
    };
    // Returns the first barrier in level order that is too close, or null when the point is clear.
    // A distance of exactly half a width passes.
    auto tooClose = [&](Vec2 p, const std::vector<std::size_t>& candidates) -> const BoxPlacement* {
        spend(candidates.size());
        for (const std::size_t i : candidates)
            if (barriers[i].distance(p) < vehicle.halfWidth) return &level.barriers[i];
        return nullptr;
    };
    // Only the barriers near a stretch of the path can come too close to it.
    auto near = [&](Vec2 a, Vec2 b) {
        // Compares world-axis bounds only, so it may return a barrier that is not really close,
        // but it keeps those within half a width of the segment from a to b. The exact distance is
        // left to tooClose.
        const Vec2 reach(vehicle.halfWidth);
        const Vec2 lower = glm::min(a, b) - reach, upper = glm::max(a, b) + reach;
        spend(barriers.size());
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < barriers.size(); ++i)
            if (glm::all(glm::lessThanEqual(barriers[i].lowerBound(), upper)) &&
                glm::all(glm::lessThanEqual(lower, barriers[i].upperBound())))
                found.push_back(i);
        return found;
    };
    // The points go before the stretches between them, so a bad point is reported under its own
    // index and the loop below can skip both ends of each stretch.
    for (std::size_t i = 0; i < path.size(); ++i)
        if (const BoxPlacement* b = tooClose(path[i], near(path[i], path[i])))
            fail(source, fmt::format("path[{}]", i),
                 fmt::format("closer than half a vehicle's width ({} m) to {}", vehicle.halfWidth, b->field));
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const std::vector<std::size_t> candidates = near(path[i], path[i + 1]);
        const float length = glm::length(path[i + 1] - path[i]);
        // Rounding up keeps the samples at most a quarter of a metre apart: 1.1 m gives 5 steps of
        // 0.22 m, tested at k = 1 to 4. A stretch of 0.25 m or less, or a repeated point, has
        // nothing to test between its ends.
        const int samples = static_cast<int>(std::ceil(length / 0.25f));
        for (int k = 1; k < samples && !candidates.empty(); ++k)
            if (const BoxPlacement* b =
                    tooClose(glm::mix(path[i], path[i + 1], static_cast<float>(k) / samples), candidates))
                fail(source, fmt::format("path[{}]", i),
                     fmt::format("the way to path[{}] passes closer than half a vehicle's width ({} m) to {}", i + 1,
                                 vehicle.halfWidth, b->field));
    }
}

} // namespace

void checkLevel(const LevelData& level, const std::string& source, const VehicleEnvelope& vehicle) {
    std::vector<Footprint> barriers;
    barriers.reserve(level.barriers.size());
    for (const BoxPlacement& b : level.barriers) barriers.push_back(Footprint::of(b));
    // Runs before the reachability check, so a spawn inside a barrier is reported as that and not
    // as a finish that cannot be reached.
    checkSpawn(level, barriers, source, vehicle);
    checkReachable(level, barriers, source, vehicle);
    checkPath(level, barriers, source, vehicle);
}

} // namespace levels
