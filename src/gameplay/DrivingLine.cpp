#include "gameplay/DrivingLine.h"

#include "engine/RoundNonNegative.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <stdexcept>

namespace gameplay {
namespace {

using engine::Vec2;

constexpr float kSpacing = 0.5f; // m between samples of curvature and speed
constexpr float kRunOn = 60.0f;  // m of straight line before the start and past the end
constexpr float kWindow = 2.5f;  // m either side over which curvature is averaged
// m added to the nearest distance found before a segment's bounding circle is
// compared with it: far more than the rounding of either test, so a segment
// passed over never holds a point the exact test would have taken.
constexpr float kPassMargin = 0.01f;

float heading(Vec2 d) { return std::atan2(d.x, d.y); }

// Signed difference wrapped into [-pi, pi]: headings of 3.1 and -3.1 rad are about 0.08 apart, not
// 6.2.
float turn(float from, float to) {
    float d = to - from;
    while (d > glm::pi<float>()) d -= glm::two_pi<float>();
    while (d < -glm::pi<float>()) d += glm::two_pi<float>();
    return d;
}

} // namespace

DrivingLine::DrivingLine(const std::vector<Vec2>& points, const SpeedPlan& plan) {
    std::vector<Vec2> path;
    for (const Vec2 p : points)
        if (path.empty() || glm::length(p - path.back()) > 1e-3f)
            path.push_back(p); // a repeated point has no direction
    if (path.size() < 2) throw std::invalid_argument("a driving line needs two different points");
    const Vec2 first = glm::normalize(path[1] - path[0]);
    const Vec2 last = glm::normalize(path.back() - path[path.size() - 2]);
    points_.push_back(path.front() - kRunOn * first);
    points_.insert(points_.end(), path.begin(), path.end());
    points_.push_back(path.back() + kRunOn * last);

    s_.push_back(-kRunOn);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        s_.push_back(s_.back() + glm::length(points_[i] - points_[i - 1]));
        directions_.push_back(glm::normalize(points_[i] - points_[i - 1]));
        middles_.push_back(0.5f * (points_[i - 1] + points_[i]));
        halfLengths_.push_back(0.5f * (s_[i] - s_[i - 1]));
    }
    length_ = s_[s_.size() - 2];

    const std::size_t samples = static_cast<std::size_t>(std::ceil(length_ / kSpacing)) + 1;
    curvature_.resize(samples);
    speedLimit_.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const float s = static_cast<float>(i) * kSpacing;
        const float a = std::max(s - kWindow, 0.0f), b = std::min(s + kWindow, length_);
        const float bend = std::abs(turn(heading(directionAt(a)), heading(directionAt(b))));
        curvature_[i] = b > a ? bend / (b - a) : 0.0f;
        speedLimit_[i] = std::min(plan.cruise, std::sqrt(plan.lateralAccel / std::max(curvature_[i], 1e-4f)));
    }
    // Backwards from a stop at the end: each sample no faster than braking
    // from it reaches the next one's limit.
    speedLimit_.back() = 0.0f;
    for (std::size_t i = samples - 1; i-- > 0;) {
        const float step = std::min(kSpacing, length_ - static_cast<float>(i) * kSpacing);
        speedLimit_[i] =
            std::min(speedLimit_[i], std::sqrt(speedLimit_[i + 1] * speedLimit_[i + 1] + 2.0f * plan.braking * step));
    }
}

std::size_t DrivingLine::segmentAt(float s, std::size_t& hint) const {
    // The last segment whose start is not past s (the first if all are), as
    // std::upper_bound would find it, but walked from the hint.
    std::size_t i = hint;
    const std::size_t last = points_.size() - 2;
    while (i < last && !(s < s_[i + 1])) ++i;
    while (i > 0 && s < s_[i]) --i;
    hint = i;
    return i;
}

std::size_t DrivingLine::sampleAt(float s) const {
    const auto i = static_cast<std::size_t>(engine::roundNonNegative(std::clamp(s, 0.0f, length_) / kSpacing));
    return std::min(i, curvature_.size() - 1);
}

Vec2 DrivingLine::pointAt(float s) const {
    const std::size_t i = segmentAt(s, pointHint_);
    return points_[i] + (s - s_[i]) * directions_[i];
}

Vec2 DrivingLine::directionAt(float s) const { return directions_[segmentAt(s, pointHint_)]; }

float DrivingLine::curvatureAt(float s) const { return curvature_[sampleAt(s)]; }

// The end needs its own test because sampleAt rounds: on a 10.2 m path s = 10.2 picks sample 20,
// whose limit is not 0.
float DrivingLine::speedLimitAt(float s) const { return s >= length_ ? 0.0f : speedLimit_[sampleAt(s)]; }

float DrivingLine::nearest(Vec2 p, float from, float to) const {
    float best = from, bestDistance = std::numeric_limits<float>::infinity();
    float reach = std::numeric_limits<float>::infinity(); // the best distance, plus the margin
    // Up to segmentAt(to), found on the way: the first segment, and every
    // later one that does not start past `to`.
    const std::size_t last = points_.size() - 2;
    for (std::size_t i = segmentAt(from, nearestHint_); i <= last && (i == 0 || !(to < s_[i])); ++i) {
        // A segment all farther away than the best point so far holds no nearer one.
        const Vec2 fromMiddle = p - middles_[i];
        const float circle = reach + halfLengths_[i];
        if (glm::dot(fromMiddle, fromMiddle) > circle * circle) continue;
        const Vec2 a = points_[i], d = directions_[i];
        const float s = std::clamp(s_[i] + glm::dot(p - a, d), std::max(from, s_[i]), std::min(to, s_[i + 1]));
        const Vec2 off = p - (a + (s - s_[i]) * d);
        const float distance = glm::dot(off, off);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = s;
            reach = std::sqrt(distance) + kPassMargin;
        }
    }
    return best;
}
} // namespace gameplay
