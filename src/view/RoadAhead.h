#pragma once
// Where the road goes from the vehicle on: the level's driving line measured
// by arc length, and the vehicle's place along it, followed from frame to
// frame so that a road that doubles back cannot pull it onto the other leg.
#include "engine/Math.h"

#include <vector>

namespace view {

class RoadAhead {
public:
    // A new road (a new level or vehicle): measured once here, not per frame.
    void follow(const std::vector<engine::Vec2>& road);
    bool empty() const { return points_.size() < 2; }
    // Moves the place along the road to the point nearest `at`.
    void track(engine::Vec2 at);
    // The road `metres` past the place (the end of the road at most).
    engine::Vec2 ahead(float metres) const;
    float along() const { return along_; }

private:
    std::vector<engine::Vec2> points_;
    std::vector<float> s_; // arc length at each point
    float along_ = 0.0f;
    bool placed_ = false;
};

} // namespace view
