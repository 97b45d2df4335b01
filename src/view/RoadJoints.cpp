#include "view/RoadJoints.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace view {

namespace {

constexpr float kTurn = glm::two_pi<float>();
constexpr float kQuarter = glm::half_pi<float>();

float angleOf(engine::Vec2 v) { return std::atan2(v.y, v.x); }

// The angle taken to [0, two pi).
float wrapped(float angle) {
    const float a = std::fmod(angle, kTurn);
    return a < 0.0f ? a + kTurn : a;
}

} // namespace

GroundArc openJointArc(const std::vector<engine::Vec2>& path, std::size_t i, float radius) {
    const GroundArc all{0.0f, kTurn};
    if (i >= path.size() || path.size() < 2) return all;
    const bool first = i == 0, last = i + 1 == path.size();
    const engine::Vec2 before = first ? engine::Vec2(0.0f) : path[i] - path[i - 1];
    const engine::Vec2 after = last ? engine::Vec2(0.0f) : path[i + 1] - path[i];
    // A piece shorter than the radius ends inside the disc: it covers too little.
    if ((!first && glm::length(before) < radius) || (!last && glm::length(after) < radius)) return all;
    // Uncovered: ahead of the piece that ends here and behind the one that starts here.
    if (first) return {angleOf(after) + kQuarter, glm::pi<float>()};
    if (last) return {angleOf(before) - kQuarter, glm::pi<float>()};
    const float turn = std::atan2(before.x * after.y - before.y * after.x, glm::dot(before, after));
    if (turn >= 0.0f) return {angleOf(before) - kQuarter, turn};
    return {angleOf(before) + kQuarter + turn, -turn};
}

bool arcsOverlap(GroundArc a, GroundArc b, float margin) {
    if (a.width <= 0.0f || b.width <= 0.0f) return false;
    a = {a.from - margin, a.width + 2.0f * margin};
    b = {b.from - margin, b.width + 2.0f * margin};
    if (a.width >= kTurn || b.width >= kTurn) return true;
    // One of them starts inside the other.
    return wrapped(b.from - a.from) < a.width || wrapped(a.from - b.from) < b.width;
}

} // namespace view
