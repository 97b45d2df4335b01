#pragma once
// A box's outline on the ground: what a barrier, a finish zone or a vehicle
// covers seen from above. Coordinates are (x, z); the yaw turns the box's own
// forward axis (+z) toward +x, as the engine's rotations do.
#include "engine/Math.h"
#include "levels/LevelData.h"

namespace levels {

class Footprint {
public:
    // `half`: half the width (along its own x) and half the length (along its own z).
    Footprint(engine::Vec2 centre, engine::Vec2 half, float yawDegrees);
    static Footprint of(const BoxPlacement& box);

    engine::Vec2 centre() const { return centre_; }
    engine::Vec2 half() const { return half_; }
    engine::Vec2 forward() const { return forward_; }
    engine::Vec2 right() const { return right_; }
    engine::Vec2 toLocal(engine::Vec2 world) const;

    bool contains(engine::Vec2 point) const;
    engine::Vec2 closestPoint(engine::Vec2 point) const;
    // 0 inside.
    float distance(engine::Vec2 point) const;
    bool overlaps(const Footprint& other) const;
    // The corner-to-corner bounds in world axes.
    engine::Vec2 lowerBound() const;
    engine::Vec2 upperBound() const;

private:
    engine::Vec2 centre_;
    engine::Vec2 half_;
    engine::Vec2 forward_; // the axes, worked out once: checks ask for them per grid cell
    engine::Vec2 right_;
};

} // namespace levels
