/*
 * Turns a placed box into a rectangle with its own right and forward unit axes. The point queries
 * go through toLocal, where the rectangle lies square about the origin and per-axis comparisons
 * suffice, while overlaps and the bounds project the half sizes onto other axes. The axes are set
 * once in the constructor and nothing here changes them later.
 */
#include "levels/Footprint.h"

#include <array>
#include <cmath>

namespace levels {

Footprint::Footprint(engine::Vec2 centre, engine::Vec2 half, float yawDegrees) : centre_(centre), half_(half) {
    const float yaw = glm::radians(yawDegrees);
    // Yaw 0 gives forward (0, 1) and right (1, 0); yaw 90 gives forward (1, 0) and right (0, -1).
    // Both have length 1, so toLocal returns metres.
    forward_ = {std::sin(yaw), std::cos(yaw)};
    right_ = {forward_.y, -forward_.x};
}

Footprint Footprint::of(const BoxPlacement& box) {
    return {{box.position.x, box.position.z}, {0.5f * box.size.x, 0.5f * box.size.z}, box.yaw};
}

engine::Vec2 Footprint::toLocal(engine::Vec2 world) const {
    const engine::Vec2 d = world - centre_;
    return {glm::dot(d, right_), glm::dot(d, forward_)};
}

bool Footprint::contains(engine::Vec2 point) const {
    const engine::Vec2 local = toLocal(point);
    return std::abs(local.x) <= half_.x && std::abs(local.y) <= half_.y;
}

engine::Vec2 Footprint::closestPoint(engine::Vec2 point) const {
    // The clamp leaves a point inside as it is, so it comes back as its own closest point.
    const engine::Vec2 local = glm::clamp(toLocal(point), -half_, half_);
    return centre_ + local.x * right_ + local.y * forward_;
}

float Footprint::distance(engine::Vec2 point) const {
    const engine::Vec2 local = toLocal(point);
    return glm::length(glm::max(glm::abs(local) - half_, engine::Vec2(0.0f)));
}

bool Footprint::overlaps(const Footprint& other) const {
    // Two rectangles are apart exactly when one of their four edge directions separates them.
    const std::array<engine::Vec2, 4> axes{right_, forward_, other.right_, other.forward_};
    const engine::Vec2 between = other.centre_ - centre_;
    for (const engine::Vec2& axis : axes) {
        const float reach = half_.x * std::abs(glm::dot(right_, axis)) + half_.y * std::abs(glm::dot(forward_, axis)) +
                            other.half_.x * std::abs(glm::dot(other.right_, axis)) +
                            other.half_.y * std::abs(glm::dot(other.forward_, axis));
        // Strictly greater, so rectangles that only touch count as overlapping.
        if (std::abs(glm::dot(between, axis)) > reach) return false;
    }
    return true;
}

engine::Vec2 Footprint::lowerBound() const { return centre_ - (upperBound() - centre_); }

engine::Vec2 Footprint::upperBound() const {
    // Half sizes (1, 2) at yaw 90 give centre + (2, 1): the length now lies along x.
    return centre_ + engine::Vec2{half_.x * std::abs(right_.x) + half_.y * std::abs(forward_.x),
                                  half_.x * std::abs(right_.y) + half_.y * std::abs(forward_.y)};
}

} // namespace levels
