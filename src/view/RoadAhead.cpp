/*
 * Turns a road's points into cumulative arc lengths and keeps one distance along them. follow()
 * measures the line and forgets the place; the first track() after it searches the whole line,
 * later ones only a window round the last distance. ahead() turns that distance plus an offset
 * back into a point.
 */
#include "view/RoadAhead.h"

#include <algorithm>
#include <limits>

namespace view {

namespace {
// Searched round the last place: a little behind, further ahead.
constexpr float kBehind = 3.0f;
constexpr float kForward = 12.0f;
} // namespace

void RoadAhead::follow(const std::vector<engine::Vec2>& road) {
    points_ = road;
    s_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i) s_[i] = s_[i - 1] + glm::length(points_[i] - points_[i - 1]);
    along_ = 0.0f;
    placed_ = false;
}

void RoadAhead::track(engine::Vec2 at) {
    if (empty()) return;
    const float from = placed_ ? along_ - kBehind : -std::numeric_limits<float>::infinity();
    const float to = placed_ ? along_ + kForward : std::numeric_limits<float>::infinity();
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        if (s_[i + 1] < from || s_[i] > to) continue;
        const engine::Vec2 a = points_[i], d = points_[i + 1] - a;
        const float length2 = glm::dot(d, d);
        const float t = length2 > 0.0f ? std::clamp(glm::dot(at - a, d) / length2, 0.0f, 1.0f) : 0.0f;
        // Held inside the window even when the segment runs beyond it: from 50 m along, a nearest
        // point at 70 m becomes 62 m.
        const float s = std::clamp(s_[i] + t * (s_[i + 1] - s_[i]), from, to);
        const engine::Vec2 p = a + d * ((s - s_[i]) / std::max(s_[i + 1] - s_[i], 1e-6f));
        if (const float d2 = glm::dot(at - p, at - p); d2 < best) {
            best = d2;
            along_ = s;
        }
    }
    placed_ = true;
}

engine::Vec2 RoadAhead::ahead(float metres) const {
    if (empty()) return {};
    const float s = std::clamp(along_ + metres, 0.0f, s_.back());
    const auto next = std::upper_bound(s_.begin(), s_.end(), s);
    // No entry is greater than s at the road's very end, so the last segment serves. With lengths
    // 0, 10, 25 and s = 13, next is entry 2 and i is 1.
    const std::size_t i = next == s_.end() ? s_.size() - 2 : static_cast<std::size_t>(next - s_.begin()) - 1;
    const float span = std::max(s_[i + 1] - s_[i], 1e-6f);
    return points_[i] + (points_[i + 1] - points_[i]) * ((s - s_[i]) / span);
}

} // namespace view
