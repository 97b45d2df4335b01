#include "levels/ClearanceGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levels {

using engine::Vec2;

ClearanceGrid::ClearanceGrid(Vec2 lower, Vec2 upper, float halfWidth) : lower_(lower), halfWidth_(halfWidth) {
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
}

int ClearanceGrid::columnOf(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - lower_.x) / cell_)), 0, columns_ - 1);
}
int ClearanceGrid::rowOf(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - lower_.y) / cell_)), 0, rows_ - 1);
}
Vec2 ClearanceGrid::centreOf(int col, int row) const {
    return lower_ + cell_ * Vec2{static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f};
}

bool ClearanceGrid::covers(const Footprint& barrier, int col, int row) const {
    const Vec2 outside = glm::max(glm::abs(barrier.toLocal(centreOf(col, row))) - barrier.half(), Vec2(0.0f));
    return glm::dot(outside, outside) < halfWidth_ * halfWidth_;
}

ClearanceGrid::Span ClearanceGrid::across(const Vec2 (&corners)[4], int row) const {
    const float z = centreOf(0, row).y;
    float xMin = std::numeric_limits<float>::infinity(), xMax = -xMin;
    for (int e = 0; e < 4; ++e) {
        const Vec2 a = corners[e], b = corners[(e + 1) % 4];
        if ((a.y - z) * (b.y - z) > 0.0f || a.y == b.y) continue;
        const float x = a.x + (z - a.y) / (b.y - a.y) * (b.x - a.x);
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
    }
    if (xMin > xMax) return {row, 1, 0};
    return {row, columnOf(xMin), columnOf(xMax)};
}

std::size_t ClearanceGrid::block(const Footprint& barrier) {
    std::size_t visited = 0;
    // Row by row, only across the barrier's box grown by half a width (the
    // grown shape's rounded corners lie inside it): a long wall running
    // diagonally would otherwise sweep the whole square it spans.
    const Vec2 r = (barrier.half().x + halfWidth_) * barrier.right();
    const Vec2 f = (barrier.half().y + halfWidth_) * barrier.forward();
    const Vec2 c = barrier.centre();
    const Vec2 corners[4] = {c - r - f, c + r - f, c + r + f, c - r + f};
    const auto [low, high] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    for (int row = rowOf(low); row <= rowOf(high); ++row) {
        Span span = across(corners, row);
        if (span.first > span.last) continue;
        visited += static_cast<std::size_t>(span.last - span.first + 1);
        // The covered cells of a row are one run: only its ends need the exact
        // test, which trims the grown box's corners to the rounded shape.
        while (span.first <= span.last && !covers(barrier, span.first, row)) ++span.first;
        while (span.last >= span.first && !covers(barrier, span.last, row)) --span.last;
        if (span.first <= span.last) covered_.push_back(span);
    }
    return visited;
}

void ClearanceGrid::buildFreeRuns() {
    // Covered spans bucketed by row, then merged: the gaps are the free runs.
    // The outer ring stays blocked: rows 0 and rows_ - 1, columns 0 and columns_ - 1.
    std::vector<std::size_t> start(static_cast<std::size_t>(rows_) + 1, 0);
    for (const Span& s : covered_) ++start[static_cast<std::size_t>(s.row) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<Span> byRow(covered_.size());
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (const Span& s : covered_) byRow[fill[static_cast<std::size_t>(s.row)]++] = s;

    free_.clear();
    rowStart_.assign(static_cast<std::size_t>(rows_) + 1, 0);
    for (int row = 0; row < rows_; ++row) {
        const std::size_t r = static_cast<std::size_t>(row);
        rowStart_[r] = free_.size();
        if (row == 0 || row == rows_ - 1) continue;
        const auto begin = byRow.begin() + static_cast<std::ptrdiff_t>(start[r]);
        const auto end = byRow.begin() + static_cast<std::ptrdiff_t>(start[r + 1]);
        std::sort(begin, end, [](const Span& a, const Span& b) { return a.first < b.first; });
        int next = 1; // the first column not yet known to be covered
        for (auto s = begin; s != end; ++s) {
            if (s->first > next) free_.push_back({row, next, std::min(s->first - 1, columns_ - 2)});
            next = std::max(next, s->last + 1);
            if (next > columns_ - 2) break;
        }
        if (next <= columns_ - 2) free_.push_back({row, next, columns_ - 2});
    }
    rowStart_[static_cast<std::size_t>(rows_)] = free_.size();
}

long ClearanceGrid::runAt(int col, int row) const {
    if (row < 0 || row >= rows_) return -1;
    const auto begin = free_.begin() + static_cast<std::ptrdiff_t>(rowStart_[static_cast<std::size_t>(row)]);
    const auto end = free_.begin() + static_cast<std::ptrdiff_t>(rowStart_[static_cast<std::size_t>(row) + 1]);
    const auto it = std::lower_bound(begin, end, col, [](const Span& s, int c) { return s.last < c; });
    return it != end && it->first <= col ? static_cast<long>(it - free_.begin()) : -1;
}

bool ClearanceGrid::blocked(Vec2 point) const {
    const int col = columnOf(point.x), row = rowOf(point.y);
    const bool covered = std::any_of(covered_.begin(), covered_.end(),
                                     [&](const Span& s) { return s.row == row && s.first <= col && col <= s.last; });
    return covered || row == 0 || row == rows_ - 1 || col == 0 || col == columns_ - 1;
}

bool ClearanceGrid::connects(Vec2 from, const Footprint& zone) {
    const int startCol = columnOf(from.x), startRow = rowOf(from.y);
    // A zone smaller than a cell still holds the cell of its centre.
    const int zoneCol = columnOf(zone.centre().x), zoneRow = rowOf(zone.centre().y);
    if ((startCol == zoneCol && startRow == zoneRow) || zone.contains(centreOf(startCol, startRow))) return true;
    buildFreeRuns();

    // The zone's cells on each of its rows: one run, as for a barrier.
    const Vec2 r = zone.half().x * zone.right(), f = zone.half().y * zone.forward(), c = zone.centre();
    const Vec2 corners[4] = {c - r - f, c + r - f, c + r + f, c - r + f};
    const int zoneLow = rowOf(zone.lowerBound().y), zoneHigh = rowOf(zone.upperBound().y);
    std::vector<Span> goal;
    for (int row = zoneLow; row <= zoneHigh; ++row) {
        Span span = across(corners, row);
        while (span.first <= span.last && !zone.contains(centreOf(span.first, row))) ++span.first;
        while (span.last >= span.first && !zone.contains(centreOf(span.last, row))) --span.last;
        goal.push_back(span);
    }
    const auto reachesGoal = [&](const Span& run) {
        if (run.row == zoneRow && run.first <= zoneCol && zoneCol <= run.last) return true;
        if (run.row < zoneLow || run.row > zoneHigh) return false;
        const Span& g = goal[static_cast<std::size_t>(run.row - zoneLow)];
        return g.first <= g.last && run.first <= g.last && g.first <= run.last;
    };

    // Breadth over runs: a run reaches those of the rows above and below that
    // share a column with it. The start itself may round into a covered cell:
    // then the way out is through its four neighbours.
    std::vector<char> seen(free_.size(), 0);
    std::vector<std::size_t> queue;
    const auto visit = [&](long run) {
        if (run < 0 || seen[static_cast<std::size_t>(run)] != 0) return;
        seen[static_cast<std::size_t>(run)] = 1;
        queue.push_back(static_cast<std::size_t>(run));
    };
    if (const long own = runAt(startCol, startRow); own >= 0) {
        visit(own);
    } else {
        visit(runAt(startCol - 1, startRow));
        visit(runAt(startCol + 1, startRow));
        visit(runAt(startCol, startRow - 1));
        visit(runAt(startCol, startRow + 1));
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const Span run = free_[queue[next]];
        if (reachesGoal(run)) return true;
        for (const int row : {run.row - 1, run.row + 1}) {
            if (row < 0 || row >= rows_) continue;
            const std::size_t end = rowStart_[static_cast<std::size_t>(row) + 1];
            for (std::size_t i = rowStart_[static_cast<std::size_t>(row)]; i < end && free_[i].first <= run.last; ++i)
                if (free_[i].last >= run.first) visit(static_cast<long>(i));
        }
    }
    return false;
}

} // namespace levels
