#include "render/GroundPieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace render {

namespace {

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Below this many square metres a piece is a sliver of rounding, not ground.
constexpr float kLeastArea = 1e-4f;
constexpr float kLeastSide = 1e-4f;

float area(const std::vector<glm::vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return 0.5f * twice;
}

// The part of the convex `polygon` on the left of the line a -> b (`left`) or
// on its right (Sutherland and Hodgman's clip against one edge).
void clip(const std::vector<glm::vec2>& polygon, glm::vec2 a, glm::vec2 b, bool left, std::vector<glm::vec2>& out) {
    out.clear();
    const glm::vec2 along = b - a;
    const auto side = [&](glm::vec2 p) { return (left ? 1.0f : -1.0f) * cross(along, p - a); };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const float sp = side(p), sq = side(q);
        if (sp >= 0.0f) out.push_back(p);
        if ((sp > 0.0f && sq < 0.0f) || (sp < 0.0f && sq > 0.0f)) out.push_back(p + (q - p) * (sp / (sp - sq)));
    }
}

// Whether some side of the convex, counter-clockwise `a` has all of `b` outside it.
bool sideSeparates(std::span<const glm::vec2> a, std::span<const glm::vec2> b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const glm::vec2 from = a[i], along = a[(i + 1) % a.size()] - from;
        if (std::all_of(b.begin(), b.end(), [&](glm::vec2 p) { return cross(along, p - from) <= 0.0f; })) return true;
    }
    return false;
}

// Whether two convex, counter-clockwise polygons share any area (no side of
// either has the other wholly outside it).
bool overlap(std::span<const glm::vec2> a, std::span<const glm::vec2> b) {
    return !sideSeparates(a, b) && !sideSeparates(b, a);
}

} // namespace

void GroundPieces::reset(glm::vec2 centre, float halfSize) {
    points_ = {centre + glm::vec2(-halfSize, -halfSize), centre + glm::vec2(halfSize, -halfSize),
               centre + glm::vec2(halfSize, halfSize), centre + glm::vec2(-halfSize, halfSize)};
    spans_ = {{0, 4}};
}

void GroundPieces::reset(std::span<const glm::vec2> corners) {
    points_.assign(corners.begin(), corners.end());
    spans_ = {{0, static_cast<std::uint32_t>(corners.size())}};
}

void GroundPieces::keep(const std::vector<glm::vec2>& polygon) {
    if (polygon.size() < 3 || std::abs(area(polygon)) < kLeastArea) return;
    const auto first = static_cast<std::uint32_t>(nextPoints_.size());
    // Corners a clip put on top of each other are one (a side needs a length).
    for (const glm::vec2 p : polygon)
        if (nextPoints_.size() == first || glm::distance(p, nextPoints_.back()) > kLeastSide) nextPoints_.push_back(p);
    while (nextPoints_.size() > first + 1 && glm::distance(nextPoints_.back(), nextPoints_[first]) <= kLeastSide)
        nextPoints_.pop_back();
    const auto count = static_cast<std::uint32_t>(nextPoints_.size()) - first;
    if (count < 3) {
        nextPoints_.resize(first);
        return;
    }
    nextSpans_.push_back({first, count});
}

void GroundPieces::cut(std::span<const glm::vec2> hole, float inset) {
    if (hole.size() < 3) return;
    hole_.assign(hole.begin(), hole.end());
    const float holeArea = area(hole_);
    if (std::abs(holeArea) < kLeastArea) return;
    if (holeArea < 0.0f) std::reverse(hole_.begin(), hole_.end()); // counter-clockwise: inside on the left
    // The longest sides first: their cuts run far (along a road, mostly where
    // the next footprint's sides are), and the short sides' cuts then stay
    // between them instead of crossing the whole ground.
    const std::size_t n = hole_.size();
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) order_[i] = i;
    const auto side = [&](std::size_t i) { return glm::distance(hole_[i], hole_[(i + 1) % n]); };
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return side(a) > side(b); });
    glm::vec2 low = hole_[0], high = hole_[0];
    for (const glm::vec2 c : hole_) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    nextPoints_.clear();
    nextSpans_.clear();
    for (const Span span : spans_) {
        inside_.assign(points_.begin() + span.first, points_.begin() + span.first + span.count);
        glm::vec2 pieceLow = inside_[0], pieceHigh = inside_[0];
        for (const glm::vec2 p : inside_) {
            pieceLow = glm::min(pieceLow, p);
            pieceHigh = glm::max(pieceHigh, p);
        }
        // A piece the hole misses stays whole: cut along the hole's sides
        // carried on past it, it would only gain edges (each costing the
        // software renderer the blocks along it twice).
        if (glm::any(glm::lessThanEqual(pieceHigh, low)) || glm::any(glm::greaterThanEqual(pieceLow, high)) ||
            !overlap(inside_, hole_)) {
            keep(inside_);
            continue;
        }
        for (const std::size_t edge : order_) {
            // The side moved in by `inset`: the sides of a convex polygon so moved bound it drawn in.
            glm::vec2 a = hole_[edge], b = hole_[(edge + 1) % n];
            const glm::vec2 in = glm::vec2(a.y - b.y, b.x - a.x) * (inset / glm::distance(a, b));
            a += in;
            b += in;
            clip(inside_, a, b, false, outside_);
            keep(outside_);
            clip(inside_, a, b, true, scratch_);
            std::swap(inside_, scratch_);
            if (inside_.size() < 3) break;
        }
        // What is left inside every side is the hole's: dropped.
    }
    std::swap(points_, nextPoints_);
    std::swap(spans_, nextSpans_);
}

void GroundPieces::keepInside(std::span<const glm::vec2> region) {
    hole_.assign(region.begin(), region.end());
    if (hole_.size() >= 3 && area(hole_) < 0.0f) std::reverse(hole_.begin(), hole_.end());
    nextPoints_.clear();
    nextSpans_.clear();
    for (const Span span : spans_) {
        inside_.assign(points_.begin() + span.first, points_.begin() + span.first + span.count);
        for (std::size_t i = 0; i < hole_.size() && inside_.size() >= 3; ++i) {
            clip(inside_, hole_[i], hole_[(i + 1) % hole_.size()], true, scratch_);
            std::swap(inside_, scratch_);
        }
        if (hole_.size() >= 3) keep(inside_);
    }
    std::swap(points_, nextPoints_);
    std::swap(spans_, nextSpans_);
}

const std::vector<glm::vec2>& GroundPieces::triangles(float grow) {
    triangles_.clear();
    for (const Span span : spans_) {
        const std::span<const glm::vec2> piece(points_.data() + span.first, span.count);
        // Each corner moved out so that every side moves out by `grow` (the
        // corner's two sides' normals, mitred, the miter held to 5 x grow).
        const auto normal = [&](std::size_t i) {
            const glm::vec2 along = piece[(i + 1) % piece.size()] - piece[i];
            return glm::normalize(glm::vec2(along.y, -along.x));
        };
        const auto grown = [&](std::size_t i) {
            const glm::vec2 a = normal((i + piece.size() - 1) % piece.size()), b = normal(i);
            return piece[i] + grow * (a + b) / std::max(1.0f + glm::dot(a, b), 0.4f);
        };
        // Fanned from the corner whose diagonals are shortest in all.
        const std::size_t n = piece.size();
        std::size_t apex = 0;
        float shortest = 0.0f;
        for (std::size_t a = 0; a < n && n > 3; ++a) {
            float total = 0.0f;
            for (std::size_t k = 2; k + 1 < n; ++k) total += glm::distance(piece[a], piece[(a + k) % n]);
            if (a == 0 || total < shortest) {
                shortest = total;
                apex = a;
            }
        }
        const glm::vec2 first = grown(apex);
        glm::vec2 previous = grown((apex + 1) % n);
        for (std::size_t k = 2; k < n; ++k) {
            const glm::vec2 next = grown((apex + k) % n);
            triangles_.insert(triangles_.end(), {first, previous, next});
            previous = next;
        }
    }
    return triangles_;
}

void hiddenByBox(const glm::mat4& model, glm::vec3 eye, glm::vec4 nearPlane, float height,
                 std::vector<glm::vec2>& out) {
    out.clear();
    // The part drawn and above the plane: the box's corners on the right side
    // of both, and where its edges cross one inside the other. (Where the two
    // planes meet inside the box a corner of that part is missed, so the hull
    // can only come out smaller than what is hidden, never larger.)
    const std::array<glm::vec4, 2> sides{nearPlane, glm::vec4(0.0f, 1.0f, 0.0f, -height)};
    std::array<glm::vec3, 8> corners;
    std::array<std::array<float, 8>, 2> ahead;
    for (std::size_t i = 0; i < 8; ++i) {
        corners[i] =
            glm::vec3(model * glm::vec4(static_cast<float>(i & 1) - 0.5f, static_cast<float>((i >> 1) & 1) - 0.5f,
                                        static_cast<float>((i >> 2) & 1) - 0.5f, 1.0f));
        for (std::size_t k = 0; k < 2; ++k) ahead[k][i] = glm::dot(glm::vec3(sides[k]), corners[i]) + sides[k].w;
    }
    const auto kept = [&](std::size_t k, const glm::vec3& p) {
        return glm::dot(glm::vec3(sides[k]), p) + sides[k].w >= -1e-4f;
    };
    std::array<glm::vec3, 32> drawn;
    std::size_t count = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (ahead[0][i] >= 0.0f && ahead[1][i] >= 0.0f) drawn[count++] = corners[i];
        for (std::size_t bit = 1; bit < 8; bit <<= 1) {
            const std::size_t j = i | bit;
            if (j == i) continue;
            for (std::size_t k = 0; k < 2; ++k) {
                if ((ahead[k][i] >= 0.0f) == (ahead[k][j] >= 0.0f)) continue;
                const glm::vec3 p = glm::mix(corners[i], corners[j], ahead[k][i] / (ahead[k][i] - ahead[k][j]));
                if (kept(1 - k, p)) drawn[count++] = p;
            }
        }
    }
    std::array<glm::vec2, 32> seen;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 p = drawn[i];
        if (p.y >= eye.y - 0.01f) return;
        const glm::vec3 onPlane = eye + (p - eye) * ((eye.y - height) / (eye.y - std::max(p.y, height)));
        seen[i] = {onPlane.x, onPlane.z};
    }
    if (count < 3) return;
    const auto end = seen.begin() + static_cast<std::ptrdiff_t>(count);
    std::sort(seen.begin(), end, [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turnsLeft = [&](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return cross(a - o, b - o) > 0.0f; };
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = out.size();
        for (std::size_t k = 0; k < count; ++k) {
            const glm::vec2 p = seen[pass == 0 ? k : count - 1 - k];
            while (out.size() >= start + 2 && !turnsLeft(out[out.size() - 2], out.back(), p)) out.pop_back();
            out.push_back(p);
        }
        out.pop_back(); // the other chain's first point
    }
    if (out.size() < 3) {
        out.clear();
        return;
    }
}

} // namespace render
