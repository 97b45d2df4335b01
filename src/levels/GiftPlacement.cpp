/*
 * Measures the level's path by arc length to find gifts that stand too near its end, a bend or a
 * barrier. giftProblems places each gift on the path with nearest, then samples headings and
 * points every half metre around that arc length. It collects messages instead of throwing, so one
 * call covers all the gifts.
 */
#include "levels/GiftPlacement.h"

#include <glm/gtc/constants.hpp>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace levels {

namespace {

using engine::Vec2;

struct ArcPath {
    std::vector<Vec2> points;
    std::vector<float> length; // arc length at each point

    explicit ArcPath(const std::vector<Vec2>& path) : points(path) {
        length.push_back(0.0f);
        for (std::size_t i = 1; i < path.size(); ++i)
            length.push_back(length.back() + glm::distance(path[i - 1], path[i]));
    }
    float total() const { return length.back(); }
    // The segment holding arc length `s`, skipping zero-length ones.
    std::size_t segmentAt(float s) const {
        // At a corner the segment that ends there wins: with lengths 0, 10, 20, s = 10 gives
        // segment 0. An s past the end falls through to the last segment, and the subtraction
        // there needs at least two points.
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (length[i + 1] >= s && length[i + 1] > length[i]) return i;
        return points.size() - 2;
    }
    Vec2 pointAt(float s) const {
        const std::size_t i = segmentAt(s);
        const float t = std::clamp((s - length[i]) / std::max(length[i + 1] - length[i], 1e-6f), 0.0f, 1.0f);
        return glm::mix(points[i], points[i + 1], t);
    }
    float headingAt(float s) const {
        const std::size_t i = segmentAt(s);
        const Vec2 d = points[i + 1] - points[i];
        return std::atan2(d.x, d.y);
    }
    // The arc length of the point of the path nearest `p`.
    float nearest(Vec2 p) const {
        // Keeps the first of equal distances among samples half a metre apart, so the result is a
        // multiple of 0.5 and can fall just short of the path's end.
        float best = 0.0f, bestDistance = INFINITY;
        for (float s = 0.0f; s <= total(); s += 0.5f)
            if (const float d = glm::distance(pointAt(s), p); d < bestDistance) bestDistance = d, best = s;
        return best;
    }
};

// The size of the turn in radians, 0 to pi, whichever way it goes. In degrees, from 170 to -170:
// -340 + 180 = -160, plus 360 is 200, less 180 leaves 20.
float turnBetween(float a, float b) {
    float d = std::fmod(b - a + glm::pi<float>(), glm::two_pi<float>());
    if (d < 0.0f) d += glm::two_pi<float>();
    return std::abs(d - glm::pi<float>());
}

} // namespace

std::vector<std::string> giftProblems(const LevelData& level, const GiftRoom& room) {
    std::vector<std::string> problems;
    if (level.path.size() < 2) return problems;
    const ArcPath path(level.path);
    for (std::size_t g = 0; g < level.gifts.size(); ++g) {
        const Vec2 at{level.gifts[g].position.x, level.gifts[g].position.z};
        const float s = path.nearest(at);
        const std::string name = fmt::format("gifts[{}]", g);
        if (s + room.after > path.total()) {
            problems.push_back(name + fmt::format(": less than {} m of road after it", room.after));
            continue;
        }
        const float from = std::max(0.0f, s - room.before);
        const float heading = path.headingAt(from);
        // Each sample is compared with the heading at `from`, not with the sample before, so a
        // gentle curve adds up: six turns of 3 degrees the same way count as 18.
        float turn = 0.0f;
        for (float x = from; x <= s + room.after; x += 0.5f)
            turn = std::max(turn, turnBetween(heading, path.headingAt(x)));
        if (glm::degrees(turn) > room.mostTurnDegrees)
            problems.push_back(
                name + fmt::format(": in or just before a bend (the road turns {:.0f} degrees)", glm::degrees(turn)));
        for (const BoxPlacement& b : level.barriers) {
            if (b.field.rfind("barriers[", 0) != 0) continue; // the walls along the road are no gates
            const Vec2 gate{b.position.x, b.position.z};
            bool near = false;
            // Measured to the barrier's centre, not its edge, and only from the gift onward.
            for (float x = s; x <= s + room.after && !near; x += 0.5f)
                near = glm::distance(path.pointAt(x), gate) < room.gateDistance;
            if (near) {
                problems.push_back(name + ": just before " + b.field);
                break;
            }
        }
    }
    return problems;
}

} // namespace levels
