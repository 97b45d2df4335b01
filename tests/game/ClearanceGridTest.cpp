// The clearance grid keeps covered runs, not cells: checked here against the
// plain per-cell rule (a cell is covered when its centre is within half a
// vehicle's width of a barrier) and a plain four-way search over cells, on
// random barriers of every angle.
#include "levels/ClearanceGrid.h"
#include "levels/Footprint.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using engine::Vec2;
using levels::ClearanceGrid;
using levels::Footprint;

constexpr float kHalfWidth = 1.15f;
constexpr float kCell = 0.25f;
const Vec2 kLower{-10.0f, -10.0f}, kUpper{10.0f, 10.0f};

std::vector<Footprint> randomBarriers(std::mt19937& random, int count) {
    std::uniform_real_distribution<float> place(-9.0f, 9.0f), size(0.1f, 6.0f), yaw(-180.0f, 180.0f);
    std::vector<Footprint> barriers;
    for (int i = 0; i < count; ++i)
        barriers.emplace_back(Vec2{place(random), place(random)}, Vec2{size(random), 0.1f + 0.1f * size(random)},
                              yaw(random));
    return barriers;
}

// The cells as the grid lays them out: two cells of rim beyond `kLower`.
struct Cells {
    int columns = static_cast<int>(std::ceil((kUpper.x - kLower.x) / kCell)) + 5;
    int rows = static_cast<int>(std::ceil((kUpper.y - kLower.y) / kCell)) + 5;
    Vec2 centre(int c, int r) const { return kLower - 2.0f * kCell + kCell * Vec2{c + 0.5f, r + 0.5f}; }
};

bool coveredByRule(const std::vector<Footprint>& barriers, Vec2 centre) {
    for (const Footprint& b : barriers)
        if (b.distance(centre) < kHalfWidth) return true;
    return false;
}

TEST(ClearanceGrid, CoversExactlyTheCellsWithinHalfAWidthOfABarrier) {
    std::mt19937 random(7);
    const Cells cells;
    for (int round = 0; round < 20; ++round) {
        const std::vector<Footprint> barriers = randomBarriers(random, 1 + round % 4);
        ClearanceGrid grid(kLower, kUpper, kHalfWidth);
        for (const Footprint& b : barriers) grid.block(b);
        ASSERT_FLOAT_EQ(grid.cellSize(), kCell);
        for (int r = 1; r < cells.rows - 1; ++r)
            for (int c = 1; c < cells.columns - 1; ++c) {
                const Vec2 centre = cells.centre(c, r);
                // A hair's breadth from the boundary either answer is fair.
                bool nearEdge = false;
                for (const Footprint& b : barriers)
                    nearEdge = nearEdge || std::abs(b.distance(centre) - kHalfWidth) < 1e-4f;
                if (nearEdge) continue;
                ASSERT_EQ(grid.blocked(centre), coveredByRule(barriers, centre))
                    << "round " << round << ", cell " << c << ", " << r;
            }
    }
}

// A breadth-first search over single cells, the way the check once worked.
bool reachableByCells(const ClearanceGrid& grid, const Cells& cells, Vec2 from, const Footprint& zone) {
    const auto cellOf = [&](Vec2 p) {
        return std::pair{static_cast<int>(std::floor((p.x - kLower.x) / kCell)) + 2,
                         static_cast<int>(std::floor((p.y - kLower.y) / kCell)) + 2};
    };
    const auto [zoneCol, zoneRow] = cellOf(zone.centre());
    std::vector<char> seen(static_cast<std::size_t>(cells.columns * cells.rows), 0);
    std::vector<std::pair<int, int>> queue{cellOf(from)};
    seen[static_cast<std::size_t>(queue[0].second * cells.columns + queue[0].first)] = 1;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [c, r] = queue[next];
        if ((c == zoneCol && r == zoneRow) || zone.contains(cells.centre(c, r))) return true;
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            const std::size_t at = static_cast<std::size_t>(nr * cells.columns + nc);
            if (seen[at] != 0 || grid.blocked(cells.centre(nc, nr))) continue;
            seen[at] = 1;
            queue.emplace_back(nc, nr);
        }
    }
    return false;
}

TEST(ClearanceGrid, FindsAWayExactlyWhenACellByCellSearchDoes) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-9.0f, 9.0f);
    const Cells cells;
    int reached = 0, refused = 0;
    for (int round = 0; round < 200; ++round) {
        const std::vector<Footprint> barriers = randomBarriers(random, 4 + round % 8);
        const Vec2 from{place(random), place(random)};
        const Footprint zone{
            {place(random), place(random)}, {0.1f + 0.01f * static_cast<float>(round % 50), 0.5f}, 30.0f};
        ClearanceGrid grid(kLower, kUpper, kHalfWidth);
        for (const Footprint& b : barriers) grid.block(b);
        const bool expected = reachableByCells(grid, cells, from, zone);
        ASSERT_EQ(grid.connects(from, zone), expected) << "round " << round;
        ++(expected ? reached : refused);
    }
    // Both answers were asked for often enough to mean something.
    EXPECT_GT(reached, 20);
    EXPECT_GT(refused, 20);
}

} // namespace
