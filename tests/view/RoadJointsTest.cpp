// A road joint's disc is drawn only where the straight pieces beside it leave
// it uncovered: every point of the disc is in a piece or in that open part.
#include "view/RoadJoints.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace view {
namespace {

// Half a piece's width and also the disc's radius, so a piece longer than this covers the half of
// the disc on its side of the joint.
constexpr float kRadius = 3.5f;
constexpr float kPi = glm::pi<float>();

// Whether p is on the piece from a to b, kRadius either side of it.
bool onPiece(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p) {
    // t is the share of the way from a to b of p's foot on the piece, and across its distance from
    // the centre line. Edges count as inside; a and b must differ, or both divide by zero.
    const engine::Vec2 along = b - a;
    const float t = glm::dot(p - a, along) / glm::dot(along, along);
    const float across = std::abs(along.x * (p - a).y - along.y * (p - a).x) / glm::length(along);
    return t >= 0.0f && t <= 1.0f && across <= kRadius;
}

TEST(RoadJoints, TheOpenArcIsTheOutsideOfTheBendOrBeyondTheEnd) {
    struct Case {
        const char* name;
        std::vector<engine::Vec2> path;
        std::size_t point;
        // Expected width of the open arc in radians: the angle of the bend, pi at an end of the
        // path, and a full turn where a neighbouring piece is shorter than the radius, as (0, 10)
        // to (1, 12) is at about 2.24.
        float width;
    };
    const Case cases[] = {
        {"straight on", {{0, 0}, {0, 10}, {0, 20}}, 1, 0.0f},
        {"a right angle", {{0, 0}, {0, 10}, {10, 10}}, 1, 0.5f * kPi},
        {"a right angle the other way", {{0, 0}, {0, 10}, {-10, 10}}, 1, 0.5f * kPi},
        {"a gentle bend", {{0, 0}, {0, 10}, {2, 20}}, 1, std::atan2(2.0f, 10.0f)},
        {"the first point", {{0, 0}, {0, 10}}, 0, kPi},
        {"the last point", {{0, 0}, {0, 10}}, 1, kPi},
        {"beside a short piece", {{0, 0}, {0, 10}, {1, 12}}, 1, 2.0f * kPi},
        {"a lone point", {{0, 0}}, 0, 2.0f * kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(openJointArc(c.path, c.point, kRadius).width, c.width, 1e-4f);
    }
}

TEST(RoadJoints, EveryPointOfTheDiscIsOnAPieceOrInTheOpenArc) {
    // Stops short of pi, where the path would fold back onto itself.
    for (float turn = -2.6f; turn <= 2.6f; turn += 0.2f) {
        for (const float heading : {0.0f, 1.0f, -2.5f}) {
            SCOPED_TRACE(::testing::Message() << "turn " << turn << " heading " << heading);
            const engine::Vec2 in{std::sin(heading), std::cos(heading)};
            const engine::Vec2 out{std::sin(heading + turn), std::cos(heading + turn)};
            // Pieces of 8 are longer than the radius, so the short-piece case stays out of this
            // sweep.
            const std::vector<engine::Vec2> path{-8.0f * in, {0, 0}, 8.0f * out};
            for (std::size_t point = 0; point < path.size(); ++point) {
                const GroundArc open = openJointArc(path, point, kRadius);
                const engine::Vec2 centre = path[point];
                for (float r = 0.2f; r < kRadius; r += 0.4f)
                    for (float a = 0.0f; a < 2.0f * kPi; a += 0.05f) {
                        // Angles here run from +x, unlike the headings above, which run from +y.
                        const engine::Vec2 p = centre + r * engine::Vec2{std::cos(a), std::sin(a)};
                        const bool covered = (point > 0 && onPiece(path[point - 1], path[point], p)) ||
                                             (point + 1 < path.size() && onPiece(path[point], path[point + 1], p));
                        if (!covered) {
                            // A sliver stands for the point's direction, since an arc of zero
                            // width overlaps nothing.
                            EXPECT_TRUE(arcsOverlap(open, {a, 1e-6f}, 0.0f)) << r << " at " << a;
                        }
                    }
            }
        }
    }
}

TEST(RoadJoints, ArcsOverlapAcrossTheTurnAndNotApart) {
    EXPECT_TRUE(arcsOverlap({6.0f, 0.5f}, {0.1f, 0.2f}, 0.0f)); // 6.0 + 0.5 wraps past 0.1
    EXPECT_TRUE(arcsOverlap({0.0f, 0.1f}, {-1.0f, 2.0f}, 0.0f));
    EXPECT_FALSE(arcsOverlap({0.0f, 0.1f}, {0.3f, 0.1f}, 0.0f));
    // The gap from 0.1 to 0.3 is 0.2, more than one margin of 0.15, so the margin has to count for
    // both arcs.
    EXPECT_TRUE(arcsOverlap({0.0f, 0.1f}, {0.3f, 0.1f}, 0.15f));
    EXPECT_FALSE(arcsOverlap({0.0f, 0.0f}, {0.0f, 6.0f}, 0.0f)) << "an empty arc meets nothing";
}

} // namespace
} // namespace view
