#pragma once
// The ground around a level in square cells, each free or covered by a barrier
// grown by half a vehicle's width: the centre of a vehicle can stand on every
// free cell, so a chain of free cells (four-way steps) is a way it can drive.
//
// The grid is held as runs rather than cells: each barrier covers one run of
// cells per row (its grown shape is convex), the gaps between a row's covered
// runs are its free runs, and the search steps from run to run. A level of a
// few hundred thousand cells then costs a few thousand runs.
#include "engine/Math.h"
#include "levels/Footprint.h"

#include <cstddef>
#include <vector>

namespace levels {

class ClearanceGrid {
public:
    // Cells of a quarter of a metre over [lower, upper], coarser for a very large area.
    ClearanceGrid(engine::Vec2 lower, engine::Vec2 upper, float halfWidth);

    // Covers the cells whose centre lies within half a width of the barrier.
    // Returns the cells of the grown box it looked across.
    std::size_t block(const Footprint& barrier);
    // Whether a vehicle can drive from `from` to a free cell in `zone`.
    bool connects(engine::Vec2 from, const Footprint& zone);
    // Whether the cell holding `point` is covered.
    bool blocked(engine::Vec2 point) const;

    float cellSize() const { return cell_; }
    std::size_t coveredRuns() const { return covered_.size(); }

private:
    struct Span {
        int row;
        int first, last; // columns, inclusive
    };

    bool covers(const Footprint& barrier, int col, int row) const;
    // The columns of `row` whose centres the box's outline `corners` spans, or an empty span.
    Span across(const engine::Vec2 (&corners)[4], int row) const;
    // Each row's free runs, in column order, with the offset of each row's first run.
    void buildFreeRuns();
    // The free run of `row` holding `col`, or -1.
    long runAt(int col, int row) const;

    int columnOf(float x) const;
    int rowOf(float z) const;
    engine::Vec2 centreOf(int col, int row) const;

    engine::Vec2 lower_;
    float halfWidth_;
    float cell_ = 0.25f;
    int columns_ = 1, rows_ = 1;
    std::vector<Span> covered_;         // as blocked, in any order
    std::vector<Span> free_;            // by row, then column
    std::vector<std::size_t> rowStart_; // rows_ + 1 offsets into free_
};

} // namespace levels
