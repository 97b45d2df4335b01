#pragma once
// A level's path as the autopilot drives it: measured by arc length s from
// its first point, with a straight run-up before the start and a run-on past
// the end (so a point ahead of the vehicle always exists), and a speed limit
// along it that slows for curves and comes to 0 at the end.
#include "engine/Math.h"

#include <vector>

namespace gameplay {

struct SpeedPlan {
    float cruise = 12.0f;      // m/s where nothing slows the vehicle
    float lateralAccel = 3.0f; // m/s² allowed in a curve
    float braking = 2.5f;      // m/s² planned to slow for a curve or the end
};

class DrivingLine {
public:
    // Throws std::invalid_argument for fewer than two different points.
    DrivingLine(const std::vector<engine::Vec2>& points, const SpeedPlan& plan);

    float length() const { return length_; }
    engine::Vec2 pointAt(float s) const;
    engine::Vec2 directionAt(float s) const;
    // 1/m, unsigned, averaged over a few metres so that a curve drawn as a
    // polyline reads as the arc it stands for.
    float curvatureAt(float s) const;
    float speedLimitAt(float s) const;
    // Arc length of the point nearest to `p` with s in [from, to].
    float nearest(engine::Vec2 p, float from, float to) const;

private:
    // The segment holding s, walked from `hint` (and left there for the next
    // question): each caller asks about places a few metres from its last.
    std::size_t segmentAt(float s, std::size_t& hint) const;
    std::size_t sampleAt(float s) const;

    std::vector<engine::Vec2> points_;     // with the run-up and run-on
    std::vector<float> s_;                 // arc length of each point; 0 at the path's first point
    std::vector<engine::Vec2> directions_; // of each segment, points_[i] to points_[i + 1]
    std::vector<engine::Vec2> middles_;    // of each segment
    std::vector<float> halfLengths_;       // of each segment
    float length_ = 0.0f;
    std::vector<float> curvature_; // every kSpacing metres from s = 0 to the end
    std::vector<float> speedLimit_;
    // Where the next search starts: one for the nearest point, one for points asked by arc length.
    mutable std::size_t nearestHint_ = 0;
    mutable std::size_t pointHint_ = 0;
};

} // namespace gameplay
