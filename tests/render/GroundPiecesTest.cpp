// The ground left once what boxes hide is cut out: every point outside the
// holes still covered (a gap would show the sky), none inside them.
#include "render/GroundPieces.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace render {
namespace {

// Positive when b lies counter-clockwise of a, negative when clockwise; the callers use the sign
// to tell which side of an edge a point is on.
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Reads the list three points at a time. A point is inside when it is on the same side of all
// three edges, whichever way the triangle winds, and a point on an edge counts as inside.
bool inTriangles(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const float ab = cross(b - a, p - a), bc = cross(c - b, p - b), ca = cross(a - c, p - c);
        if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
    }
    return false;
}

// Signed distance to a convex polygon's inside (negative inside), either winding.
float distanceInside(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    // Twice the signed area; only its sign matters, as it tells the winding and so which side of
    // each edge is outside.
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) area += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    // An empty polygon returns this start value, which reads as deep inside, so callers with a
    // possibly empty polygon must test for that first.
    float worst = -1e9f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Distance to the edge's line, positive outside. For a counter-clockwise square from -2 to
        // 2, the bottom edge and the point (0, 0) give -8 / 4 = -2. The largest over the edges
        // decides, so past a corner the result is less than the true distance: (3, 3) gives 1, not
        // 1.41.
        const float outward = (area > 0 ? -1.0f : 1.0f) * cross(b - a, p - a) / glm::distance(a, b);
        worst = std::max(worst, outward);
    }
    return worst;
}

TEST(GroundPieces, CoverAllOfTheSquareButTheHoles) {
    struct Case {
        const char* name;
        std::vector<std::vector<glm::vec2>> holes;
    };
    const Case cases[] = {
        {"none", {}},
        {"a road piece, clockwise", {{{-2, -10}, {-2, 10}, {2, 10}, {2, -10}}}},
        {"two pieces meeting at a bend, overlapping",
         {{{-2, -10}, {2, -10}, {2, 1}, {-2, 1}}, {{-1, -2}, {9, 8}, {6, 11}, {-4, 1}}}},
        {"over the square's edge", {{{15, -3}, {30, -3}, {30, 3}, {15, 3}}}},
        {"a hexagon seen past a box", {{{0, 0}, {3, -1}, {6, 0}, {7, 4}, {3, 6}, {-1, 3}}}},
        {"outside the square", {{{40, 40}, {45, 40}, {45, 45}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also run with triangles grown by 0.01, which the 0.02 margin around hole edges below
        // leaves room for.
        for (const float grow : {0.0f, 0.01f}) {
            GroundPieces pieces;
            pieces.reset({0, 0}, 20);
            for (const auto& hole : c.holes) pieces.cut(hole);
            const std::vector<glm::vec2>& triangles = pieces.triangles(grow);
            int wrong = 0;
            for (float x = -19.9f; x < 20.0f; x += 0.37f)
                for (float z = -19.9f; z < 20.0f; z += 0.37f) {
                    // Stays this large when there are no holes, so every sample must then be
                    // covered. Otherwise it goes negative as soon as one hole contains the point,
                    // which handles overlapping holes.
                    float nearest = 1e9f;
                    for (const auto& hole : c.holes) nearest = std::min(nearest, distanceInside(hole, {x, z}));
                    if (std::abs(nearest) < 0.02f) continue; // on a hole's edge: either
                    // Mismatches are counted rather than reported one by one, since the grid has
                    // 108 x 108 samples.
                    wrong += inTriangles(triangles, {x, z}) != (nearest > 0.0f) ? 1 : 0;
                }
            EXPECT_EQ(wrong, 0) << "grown by " << grow;
        }
    }
}

TEST(GroundPieces, AnInsetHoleLeavesItsRimCovered) {
    GroundPieces pieces;
    pieces.reset({0, 0}, 20);
    const std::vector<glm::vec2> hole{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    // The inset of 0.5 shrinks the hole from 2 to 1.5 on each side, so 1.8 and 1.7 lie on the
    // covered rim and 1.3 in the opening.
    pieces.cut(hole, 0.5f);
    const std::vector<glm::vec2>& triangles = pieces.triangles();
    EXPECT_TRUE(inTriangles(triangles, {1.8f, 0.0f}));
    EXPECT_TRUE(inTriangles(triangles, {0.0f, -1.7f}));
    EXPECT_FALSE(inTriangles(triangles, {1.3f, 0.0f}));
    EXPECT_FALSE(inTriangles(triangles, {0.0f, 0.0f}));
}

// A hole inside what an earlier one took (a road's dash) misses every piece
// left, even those its bounding box meets: none is split along its sides.
TEST(GroundPieces, AHoleThatMissesAPieceLeavesItWhole) {
    GroundPieces pieces;
    pieces.reset({0, 0}, 20);
    pieces.cut(std::vector<glm::vec2>{{-22, -19}, {-19, -22}, {22, 19}, {19, 22}}); // a diagonal road
    const std::size_t before = pieces.pieceCount();
    // The road takes the band where x and z differ by at most 3, and this square lies within it.
    // The corner piece left beside the road still has a bounding box from -20 to 17 and -17 to 20,
    // which contains the square, so a test on boxes alone would not tell that they miss.
    pieces.cut(std::vector<glm::vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    EXPECT_EQ(pieces.pieceCount(), before);
}

// The ground split at a polygon (drawn by two programs): what is kept inside
// it and what is cut out of it cover the square between them, and neither
// reaches past the line they meet on.
TEST(GroundPieces, KeptInsideAndCutOutOfOnePolygonShareTheSquare) {
    const std::vector<glm::vec2> road{{-2, -10}, {2, -10}, {2, 1}, {-2, 1}};
    struct Case {
        const char* name;
        std::vector<glm::vec2> region;
    };
    const Case cases[] = {
        {"an octagon across a road's end",
         {{8, 0}, {5.7f, 5.7f}, {0, 8}, {-5.7f, 5.7f}, {-8, 0}, {-5.7f, -5.7f}, {0, -8}, {5.7f, -5.7f}}},
        {"clockwise, past the square's edge", {{-5, -30}, {-5, 30}, {30, 30}, {30, -30}}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start from the same square and get the same road cut; only the first operation on
        // the region differs.
        GroundPieces inside, outside;
        inside.reset({0, 0}, 20);
        outside.reset({0, 0}, 20);
        inside.keepInside(c.region);
        outside.cut(c.region);
        inside.cut(road);
        outside.cut(road);
        const std::vector<glm::vec2> in = inside.triangles(), out = outside.triangles();
        int wrong = 0;
        for (float x = -19.9f; x < 20.0f; x += 0.37f)
            for (float z = -19.9f; z < 20.0f; z += 0.37f) {
                // With no region every point counts as outside it: keepInside must then leave
                // nothing and cut must take nothing.
                const float toRegion = c.region.empty() ? 1e9f : distanceInside(c.region, {x, z});
                const float toRoad = distanceInside(road, {x, z});
                if (std::abs(toRegion) < 0.02f || std::abs(toRoad) < 0.02f) continue;
                const bool ground = toRoad > 0.0f;
                // A point on the road belongs to neither set, and any other to exactly one, so
                // both a gap and an overlap are counted.
                wrong += inTriangles(in, {x, z}) != (ground && toRegion < 0.0f) ? 1 : 0;
                wrong += inTriangles(out, {x, z}) != (ground && toRegion > 0.0f) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Whether the segment from `eye` to `p` passes through the box `model`.
bool throughBox(const glm::mat4& model, glm::vec3 eye, glm::vec3 p) {
    // The model turns a unit cube centred on the origin into the box. Undoing it on both ends lets
    // the test run against plain planes at -0.5 and 0.5, and fractions along the segment stay the
    // same.
    const glm::mat4 toLocal = glm::inverse(model);
    const glm::vec3 a(toLocal * glm::vec4(eye, 1)), b(toLocal * glm::vec4(p, 1));
    // The stretch of the segment still inside all the slabs seen so far, from 0 at the eye to 1 at
    // the point. Each axis narrows it, and the box is missed once enter passes leave.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        // Parallel to this pair of planes, where dividing by d would fail: the segment is either
        // outside them all along or not limited by them.
        if (std::abs(d) < 1e-9f) {
            if (std::abs(a[axis]) > 0.5f) return false;
            continue;
        }
        float t0 = (-0.5f - a[axis]) / d, t1 = (0.5f - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave;
}

TEST(GroundPieces, ABoxHidesTheGroundInItsShadowFromTheEye) {
    // The plane's value at a point is the dot product with (x, y, z, 1), here 1 everywhere.
    const glm::vec4 noNearPlane(0, 0, 0, 1); // everything in front
    struct Case {
        const char* name;
        glm::mat4 box;
        glm::vec3 eye;
        float height; // of the plane looked at
    };
    // The scale applies first, then the turn, then the move, so the sizes are along the wall's own
    // axes. A height of 1.2 centred at 0.6 stands it on the ground.
    const glm::mat4 wall =
        glm::scale(glm::rotate(glm::translate(glm::mat4(1), {3, 0.6f, 8}), 0.4f, {0, 1, 0}), {0.5f, 1.2f, 12});
    const glm::mat4 floating = glm::scale(glm::translate(glm::mat4(1), {0, 0.8f, 4}), {1.8f, 0.9f, 4});
    const Case cases[] = {
        {"a wall beside the road", wall, {0, 3, 0}, 0.0f},
        {"a car body off the ground", floating, {0, 2.5f, -3}, 0.0f},
        {"a road piece under the eye",
         glm::scale(glm::translate(glm::mat4(1), {0, 0.01f, 0}), {7, 0.02f, 30}),
         {0, 2, 1},
         0.0f},
        {"a wall over the shadows' plane", wall, {0, 3, 0}, 0.3f},
        {"a box sunk halfway into the ground", glm::translate(glm::mat4(1), {0, 0, 5}), {0, 3, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<glm::vec2> hull;
        hiddenByBox(c.box, c.eye, noNearPlane, c.height, hull);
        ASSERT_GE(hull.size(), 3u);
        int inside = 0;
        for (float x = -30; x < 30; x += 0.25f)
            for (float z = -30; z < 30; z += 0.25f) {
                const float d = distanceInside(hull, {x, z});
                if (std::abs(d) < 1e-3f) continue;
                // The hull is checked against tracing the line from the eye to each ground sample,
                // an independent way to the same answer.
                EXPECT_EQ(d < 0, throughBox(c.box, c.eye, {x, c.height, z})) << x << "," << z;
                inside += d < 0 ? 1 : 0;
            }
        // Guards against a hull so small or far off that hardly any sample tests its inside.
        EXPECT_GT(inside, 10);
    }

    std::vector<glm::vec2> hull;
    // The box spans y from 0 to 4 and the eye is at 3, so lines over its top never come down to
    // the ground and the shadow has no far edge.
    hiddenByBox(glm::scale(glm::translate(glm::mat4(1), {0, 2, 5}), {1, 4, 1}), {0, 3, 0}, noNearPlane, 0.0f, hull);
    EXPECT_TRUE(hull.empty()) << "a box up to the eye hides ground out to the horizon";
    hiddenByBox(glm::translate(glm::mat4(1), {0, -1, 5}), {0, 3, 0}, noNearPlane, 0.0f, hull);
    EXPECT_TRUE(hull.empty()) << "a box under the ground";

    // Cut by the near plane (z = 1 here), only its part past the plane hides anything.
    const glm::mat4 road = glm::scale(glm::translate(glm::mat4(1), {0, 0.5f, 0}), {2, 1, 10});
    // This plane's value is z - 1, so only the part of the box from z = 1 to 5 counts. Its top, at
    // y = 1, is halfway down from the eye, so the shadow reaches z = 10 and takes in z = 3.
    hiddenByBox(road, {0, 2, 0}, {0, 0, 1, -1}, 0.0f, hull);
    ASSERT_GE(hull.size(), 3u);
    EXPECT_LT(distanceInside(hull, {0, 3}), 0.0f);
    EXPECT_GT(distanceInside(hull, {0, -3}), 0.0f) << "behind the near plane: not drawn, hides nothing";
}

} // namespace
} // namespace render
