// What opaque covers leave open of a window area: bands that never overlap and
// together are exactly the open pixels.
#include "render/OpenBands.h"

#include <gtest/gtest.h>

#include <vector>

namespace render {
namespace {

// Half-open test: the min edges belong to the rectangle and the max edges do not, so bands that
// share an edge never both claim a point on it.
bool inside(const Rect& r, glm::vec2 p) { return p.x >= r.min.x && p.x < r.max.x && p.y >= r.min.y && p.y < r.max.y; }

TEST(OpenBandsTest, BandsAreExactlyWhatTheCoversLeaveOpen) {
    const Rect visible{{0, 10}, {64, 48}};
    struct Case {
        const char* name;
        std::vector<Rect> covers;
        std::size_t bands;
    };
    // Two cards give 5: the first leaves four bands, then the second splits the one on its right,
    // x 28 to 64, into 28 to 36 and 60 to 64.
    const Case cases[] = {
        {"nothing covered", {}, 1},
        {"a card in the middle", {{{16, 20}, {48, 40}}}, 4},
        {"a card and a corner", {{{16, 20}, {48, 40}}, {{0, 36}, {20, 48}}}, 4},
        {"two cards side by side", {{{4, 20}, {28, 40}}, {{36, 20}, {60, 40}}}, 5},
        {"a cover wider than the area", {{{-5, 0}, {70, 20}}}, 1},
        {"everything", {{{0, 0}, {64, 64}}}, 0},
        {"a cover outside", {{{70, 0}, {90, 20}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBands open(visible);
        // True means only that the cut was not refused; a cover that misses the area returns it
        // too.
        for (const Rect& cover : c.covers) EXPECT_TRUE(open.cut(cover));
        EXPECT_EQ(open.bands().size(), c.bands);
        // All edges are whole numbers, so one sample at a pixel's centre speaks for the whole
        // pixel. Rows run past the area's 10 to 48 to catch bands that spill out of it.
        for (float y = 0.5f; y < 64.0f; y += 1.0f) {
            for (float x = 0.5f; x < 64.0f; x += 1.0f) {
                bool covered = !inside(visible, {x, y});
                for (const Rect& cover : c.covers) covered = covered || inside(cover, {x, y});
                int in = 0;
                for (const Rect& band : open.bands()) in += inside(band, {x, y}) ? 1 : 0;
                // Counting hits tells a gap (0) from an overlap (2 or more).
                ASSERT_EQ(in, covered ? 0 : 1) << "at " << x << "," << y;
            }
        }
    }
}

TEST(OpenBandsTest, ACutThatWouldMakeTooManyBandsIsRefusedWhole) {
    OpenBands open({{0, 0}, {100, 100}});
    ASSERT_TRUE(open.cut({{40, 40}, {60, 60}})); // 4 bands
    ASSERT_TRUE(open.cut({{0, 0}, {10, 10}}));   // the top band in two: 5
    const std::vector<Rect> before(open.bands().begin(), open.bands().end());
    EXPECT_FALSE(open.cut({{45, 70}, {55, 80}})); // the bottom band in four: 8
    // Must stop the test on a mismatch, since the loop indexes both lists by the old size.
    ASSERT_EQ(open.bands().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(open.bands()[i].min, before[i].min);
        EXPECT_EQ(open.bands()[i].max, before[i].max);
    }
}

} // namespace
} // namespace render
