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
    // Removes the convex polygon `hole` (its corners in order, either way
    // round) drawn in by `inset` on every side.
    void cut(std::span<const glm::vec2> hole, float inset = 0.0f);
    // What is left, as a list of triangles (three points each), every piece
    // grown by `grow` on each side: pieces that overlap a little leave no
    // pixel uncovered where one's corner meets another's side, and ground drawn
    // twice or under a box looks the same.
    const std::vector<glm::vec2>& triangles(float grow = 0.0f);
    std::size_t pieceCount() const { return spans_.size(); }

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

// The ground that the box `model` (the unit cube under it) hides from `eye`
// where it is drawn, on the positive side of `nearPlane` (dot(xyz, p) + w):
// the corners of that part seen from the eye and carried on to the ground
// (y = 0), their convex hull (counter-clockwise) into `out`. Empty where a
// corner is under the ground or not below the eye: the rays do not all reach
// the ground behind the box then.
void groundHiddenByBox(const glm::mat4& model, glm::vec3 eye, glm::vec4 nearPlane, std::vector<glm::vec2>& out);

} // namespace render
