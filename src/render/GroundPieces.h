#pragma once
// The ground's square with what opaque boxes hide of it from the eye cut out,
// as convex pieces, and the triangles that draw them. On a software renderer
// every pixel a triangle covers costs its time even where the depth test then
// hides it, and the road alone covers a third of a driving frame.
#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace render {

class GroundPieces {
public:
    // The whole square: `centre` +- `halfSize` on both axes.
    void reset(glm::vec2 centre, float halfSize);
    // The convex polygon `corners` (in order, counter-clockwise).
    void reset(std::span<const glm::vec2> corners);
    // The pieces themselves, each a convex polygon, counter-clockwise.
    std::size_t pieceCount() const { return spans_.size(); }
    std::span<const glm::vec2> piece(std::size_t i) const {
        return {points_.data() + spans_[i].first, spans_[i].count};
    }
    // Removes the convex polygon `hole` (its corners in order, either way
    // round) drawn in by `inset` on every side.
    void cut(std::span<const glm::vec2> hole, float inset = 0.0f);
    // Keeps of each piece only what lies inside the convex polygon `region`
    // (its corners in order, either way round); of an empty region, nothing.
    void keepInside(std::span<const glm::vec2> region);
    // What is left, as a list of triangles (three points each), every piece
    // grown by `grow` on each side: pieces that overlap a little leave no
    // pixel uncovered where one's corner meets another's side, and ground drawn
    // twice or under a box looks the same.
    const std::vector<glm::vec2>& triangles(float grow = 0.0f);

private:
    struct Span {
        std::uint32_t first, count;
    };
    void keep(const std::vector<glm::vec2>& polygon);

    std::vector<glm::vec2> points_, nextPoints_;
    std::vector<Span> spans_, nextSpans_;
    std::vector<glm::vec2> hole_, inside_, outside_, scratch_;
    std::vector<std::size_t> order_;
    std::vector<glm::vec2> triangles_;
};

// What the box `model` (the unit cube under it) hides from `eye` of the
// level plane at `height`: the part of the box drawn (on the positive side of
// `nearPlane`, dot(xyz, p) + w) and above that plane, its corners seen from the
// eye and carried on to the plane, their convex hull (counter-clockwise, on
// x and z) into `out`. Empty where the box reaches the eye's height: the rays
// past it need not meet the plane.
void hiddenByBox(const glm::mat4& model, glm::vec3 eye, glm::vec4 nearPlane, float height, std::vector<glm::vec2>& out);

} // namespace render
