#include "levels/LevelCheck.h"

#include "levels/Footprint.h"
#include "levels/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <vector>

namespace levels {
namespace {

using engine::Vec2;

[[noreturn]] void fail(const std::string& source, const std::string& field, const std::string& why) {
    throw LevelFileError(fmt::format("{}: {}: {}", source, field, why));
}

Vec2 ground(engine::Vec3 p) { return {p.x, p.z}; }

// The most cells the barriers may cover in all, and the most barrier tests the
// path may take: hundreds of times what the shipped levels need, yet a bound,
// so that a small file of huge or many barriers is refused in a moment rather
// than checked for minutes.
constexpr std::size_t kMaxCheckSteps = 16'000'000;

// The ground around the level in square cells, each free or covered by a
// barrier grown by half a vehicle's width: the centre of a vehicle can stand
// on every free cell, so a chain of free cells is a way it can drive.
class ClearanceGrid {
public:
    ClearanceGrid(Vec2 lower, Vec2 upper, float halfWidth) : lower_(lower), halfWidth_(halfWidth) {
        // A quarter of a metre resolves a gap a few cells wider than the vehicle.
        // A level beyond half a kilometre square gets coarser cells rather than
        // a bigger grid, which bounds the work of each barrier and of the search.
        constexpr double kMaxCells = 4.0e6;
        const Vec2 extent = upper - lower;
        cell_ = std::max(0.25f, static_cast<float>(std::sqrt(extent.x * extent.y / kMaxCells)));
        // Two cells more on every side: the outer ring stays blocked, and the
        // area asked for stays clear of it.
        lower_ -= 2.0f * cell_;
        columns_ = static_cast<int>(std::ceil(extent.x / cell_)) + 5;
        rows_ = static_cast<int>(std::ceil(extent.y / cell_)) + 5;
        cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kFree);
        for (int c = 0; c < columns_; ++c) cells_[index(c, 0)] = cells_[index(c, rows_ - 1)] = kBlocked;
        for (int r = 0; r < rows_; ++r) cells_[index(0, r)] = cells_[index(columns_ - 1, r)] = kBlocked;
    }

    // Returns the cells it looked at.
    std::size_t block(const Footprint& barrier) {
        std::size_t visited = 0;
        // Row by row, only across the barrier's box grown by half a width (the
        // grown shape's rounded corners lie inside it): a long wall running
        // diagonally would otherwise sweep the whole square it spans.
        const Vec2 r = (barrier.half().x + halfWidth_) * barrier.right();
        const Vec2 f = (barrier.half().y + halfWidth_) * barrier.forward();
        const Vec2 c = barrier.centre();
        const Vec2 corners[4] = {c - r - f, c + r - f, c + r + f, c - r + f};
        const float reach = halfWidth_ * halfWidth_;
        const auto [low, high] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        for (int row = rowOf(low); row <= rowOf(high); ++row) {
            const float z = centreOf(0, row).y;
            float xMin = std::numeric_limits<float>::infinity(), xMax = -xMin;
            for (int e = 0; e < 4; ++e) {
                const Vec2 a = corners[e], b = corners[(e + 1) % 4];
                if ((a.y - z) * (b.y - z) > 0.0f || a.y == b.y) continue;
                const float x = a.x + (z - a.y) / (b.y - a.y) * (b.x - a.x);
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
            }
            if (xMin > xMax) continue;
            visited += static_cast<std::size_t>(columnOf(xMax) - columnOf(xMin) + 1);
            for (int col = columnOf(xMin); col <= columnOf(xMax); ++col) {
                const Vec2 outside = glm::max(glm::abs(barrier.toLocal(centreOf(col, row))) - barrier.half(), Vec2(0.0f));
                if (glm::dot(outside, outside) < reach) cells_[index(col, row)] = kBlocked;
            }
        }
        return visited;
    }

    // Four-way steps only: a diagonal step could pass between two cells that
    // touch at a corner. Marks what it visits, so it answers once.
    bool connects(Vec2 from, const Footprint& zone) {
        const std::size_t zoneCell = index(columnOf(zone.centre().x), rowOf(zone.centre().y)); // a zone smaller than a cell
        std::vector<std::size_t> queue{index(columnOf(from.x), rowOf(from.y))};
        cells_[queue.front()] = kSeen; // the start itself may round into a blocked cell
        const std::size_t columns = static_cast<std::size_t>(columns_);
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const std::size_t at = queue[next];
            if (at == zoneCell || zone.contains(centreOf(static_cast<int>(at % columns), static_cast<int>(at / columns))))
                return true;
            // The blocked rim keeps every neighbour inside the grid.
            for (const std::size_t n : {at + 1, at - 1, at + columns, at - columns}) {
                if (cells_[n] != kFree) continue;
                cells_[n] = kSeen;
                queue.push_back(n);
            }
        }
        return false;
    }

private:
    int columnOf(float x) const { return std::clamp(static_cast<int>(std::floor((x - lower_.x) / cell_)), 0, columns_ - 1); }
    int rowOf(float z) const { return std::clamp(static_cast<int>(std::floor((z - lower_.y) / cell_)), 0, rows_ - 1); }
    Vec2 centreOf(int c, int r) const { return lower_ + cell_ * Vec2{c + 0.5f, r + 0.5f}; }
    std::size_t index(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
    }

    static constexpr std::uint8_t kFree = 0, kBlocked = 1, kSeen = 2;

    Vec2 lower_;
    float halfWidth_;
    float cell_ = 0.25f;
    int columns_ = 1, rows_ = 1;
    std::vector<std::uint8_t> cells_;
};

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
    const Vec2 margin(vehicle.halfWidth + 1.0f);
    ClearanceGrid grid(lower - margin, upper + margin, vehicle.halfWidth);
    std::size_t visited = 0;
    for (const Footprint& b : barriers)
        if ((visited += grid.block(b)) > kMaxCheckSteps)
            fail(source, "barriers",
                 fmt::format("cover too much ground to check (more than {} grid cells in all)", kMaxCheckSteps));
    if (!grid.connects(spawn, finish)) fail(source, "finish", "cannot be reached from the spawn");
}

void checkPath(const LevelData& level, const std::vector<Footprint>& barriers, const std::string& source,
               const VehicleEnvelope& vehicle) {
    const std::vector<Vec2>& path = level.path;
    if (path.size() < 2) fail(source, "path", "expected at least two [x, z] points");
    const float fromSpawn = glm::length(path.front() - ground(level.spawn.position));
    if (fromSpawn > vehicle.halfLength)
        fail(source, "path[0]", fmt::format("starts {:.1f} m from the spawn, more than half a vehicle's length", fromSpawn));
    if (!Footprint::of(level.finish).contains(path.back()))
        fail(source, fmt::format("path[{}]", path.size() - 1), "ends outside the finish zone");

    std::size_t tests = 0;
    auto spend = [&](std::size_t count) {
        if ((tests += count) > kMaxCheckSteps)
            fail(source, "path", fmt::format("too long to check against its barriers (more than {} tests)", kMaxCheckSteps));
    };
    auto tooClose = [&](Vec2 p, const std::vector<std::size_t>& candidates) -> const BoxPlacement* {
        spend(candidates.size());
        for (const std::size_t i : candidates)
            if (barriers[i].distance(p) < vehicle.halfWidth) return &level.barriers[i];
        return nullptr;
    };
    // Only the barriers near a stretch of the path can come too close to it.
    auto near = [&](Vec2 a, Vec2 b) {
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
    for (std::size_t i = 0; i < path.size(); ++i)
        if (const BoxPlacement* b = tooClose(path[i], near(path[i], path[i])))
            fail(source, fmt::format("path[{}]", i),
                 fmt::format("closer than half a vehicle's width ({} m) to {}", vehicle.halfWidth, b->field));
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const std::vector<std::size_t> candidates = near(path[i], path[i + 1]);
        const float length = glm::length(path[i + 1] - path[i]);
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
    checkSpawn(level, barriers, source, vehicle);
    checkReachable(level, barriers, source, vehicle);
    checkPath(level, barriers, source, vehicle);
}

} // namespace levels
