// 2D drawing lands on the window pixels it names, origin top-left.
#include "GlTestContext.h"

#include "render/Painter2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace render {
namespace {

const glm::vec4 kWhite(1, 1, 1, 1);

class Painter2DTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps GoogleTest from running the test body, so the bodies can use painter_
    // without checking that it holds a value.
    void SetUp() override {
        SKIP_WITHOUT_GL(gl_);
        painter_.emplace();
    }

    // Clears to black so that a pixel no shape touched reads exactly 0. The back buffer is read
    // without a swap, after which its contents would be undefined.
    PngImage frame(const std::function<void(Painter2D&)>& draw) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->begin(gl_.size());
        draw(*painter_);
        painter_->end();
        return gl_.grab();
    }

    // Declared before the painter, so it is destroyed after it and the painter is torn down while
    // the context still exists.
    test::GlTestContext gl_;
    std::optional<Painter2D> painter_;
};

// Points in inked must read above 200 in red and points in blank exactly 0. Partly covered edge
// pixels satisfy neither, so the cases leave them out.
struct ShapeCase {
    const char* name;
    std::function<void(Painter2D&)> draw;
    std::vector<glm::ivec2> inked;
    std::vector<glm::ivec2> blank;
};

TEST_F(Painter2DTest, ShapesCoverExactlyTheirPixels) {
    const ShapeCase cases[] = {
        {"rect, top-left origin, not flipped",
         [](Painter2D& p) {
             // The far edges are exclusive: columns 10 to 59 and rows 20 to 49 are filled. The
             // blank point at row 256 - 35 = 221 would be inked if the image were upside down.
             p.rect({{10, 20}, {60, 50}}, kWhite);
         },
         {{10, 20}, {59, 20}, {10, 49}, {59, 49}, {35, 35}},
         {{9, 35}, {60, 35}, {35, 19}, {35, 50}, {35, 256 - 35}}},
        {"rect off whole pixels, edges smoothed",
         [](Painter2D& p) {
             // The edges cut pixels 140 and 160 in half, so the points checked are their
             // neighbours: 141 and 159 inside, 139 and 161 outside.
             p.rect({{140.5f, 100.5f}, {160.5f, 120.5f}}, kWhite);
         },
         {{150, 110}, {141, 101}, {159, 119}},
         {{139, 110}, {161, 110}, {150, 99}, {150, 121}}},
        {"rounded rect",
         [](Painter2D& p) {
             // The top-left corner arc is centred on (50, 50). Pixel (21, 21) lies about 40 from
             // it, beyond the radius of 30, so it stays blank.
             p.rect({{20, 20}, {120, 120}}, kWhite, 30);
         },
         {{70, 70}, {21, 70}, {70, 21}, {118, 70}},
         {{21, 21}, {118, 21}, {21, 118}, {118, 118}}},
        {"outline",
         [](Painter2D& p) {
             // Column 23 inked and column 18 blank put the 4 pixel line inside the rect's edge,
             // not astride it.
             p.rectOutline({{20, 150}, {120, 230}}, kWhite, 4);
         },
         {{21, 190}, {23, 190}, {70, 151}, {70, 228}, {118, 190}},
         {{18, 190}, {26, 190}, {70, 190}, {70, 156}}},
        {"circle",
         [](Painter2D& p) {
             // Pixel (223, 83) is inside the circle's bounding square but about 33 from the
             // centre, so a square drawn by mistake would fail here.
             p.circle({200, 60}, 30, kWhite);
         },
         {{200, 60}, {226, 60}, {200, 34}, {215, 75}},
         {{200 + 23, 60 + 23}, {232, 60}, {200, 28}}},
        {"ring",
         [](Painter2D& p) {
             // The inked points lie 27.5 from the centre; the blank ones at 18.5 and 33.5 bound
             // the band on both sides.
             p.ring({200, 180}, 30, 6, kWhite);
         },
         {{227, 180}, {200, 152}, {172, 180}},
         {{200, 180}, {218, 180}, {233, 180}}},
        {"line",
         [](Painter2D& p) {
             p.line({10, 240}, {240, 240}, 4, kWhite);
             p.line({130, 130}, {250, 250}, 3, kWhite);
         },
         {{100, 238}, {100, 241}, {190, 190}, {245, 245}},
         {{100, 235}, {100, 244}, {5, 240}, {190, 200}, {120, 120}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PngImage image = frame(c.draw);
        for (const glm::ivec2 p : c.inked) EXPECT_GT(image.at(p.x, p.y).r, 200) << "at " << p.x << "," << p.y;
        for (const glm::ivec2 p : c.blank) EXPECT_EQ(image.at(p.x, p.y).r, 0) << "at " << p.x << "," << p.y;
    }
}

TEST_F(Painter2DTest, LaterShapesBlendOverEarlierOnesByTheirAlpha) {
    const PngImage image = frame([](Painter2D& p) {
        p.rect({{0, 0}, {100, 100}}, {1, 0, 0, 1});
        // Half blue over full red leaves 127.5 of each, hence 128 with a little tolerance.
        p.rect({{50, 0}, {100, 100}}, {0, 0, 1, 0.5f});
    });
    EXPECT_TRUE(test::near(image.at(25, 50), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(test::near(image.at(75, 50), {128, 0, 128, 255}, 2)) << ::testing::PrintToString(image.at(75, 50));
}

// A large filled box is drawn in pieces (plain middles, edges whose coverage
// is interpolated, distance-tested corners): every pixel must still be what
// the distance test over the whole box gives, within rounding.
TEST_F(Painter2DTest, ABoxInPiecesCoversEachPixelAsTheDistanceTestWould) {
    struct Case {
        const char* name;
        Rect box;
        float corner;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {"rounded, on whole pixels, opaque", {{20, 30}, {220, 130}}, 16, {1, 0.5f, 0.25f, 1}},
        {"rounded, off whole pixels", {{20.3f, 30.6f}, {219.8f, 151.2f}}, 11.5f, {1, 1, 1, 1}},
        {"square corners off whole pixels", {{40.5f, 20.25f}, {200.75f, 120.5f}}, 0, {0.5f, 1, 1, 1}},
        {"rounded and see-through", {{30, 40}, {230.4f, 140}}, 24, {1, 1, 1, 0.6f}},
        {"corners as round as the box allows: a pill", {{30, 40}, {230, 100}}, 200, {1, 1, 1, 1}},
        {"a pill off whole pixels, see-through", {{30.7f, 40.2f}, {230.1f, 80.9f}}, 30, {1, 1, 1, 0.25f}},
        {"an upright pill", {{60, 10}, {100.5f, 230}}, 20.25f, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PngImage image = frame([&](Painter2D& p) { p.rect(c.box, c.colour, c.corner); });
        const glm::vec2 centre = c.box.centre(), half = 0.5f * c.box.size();
        const float radius = std::min({c.corner, half.x, half.y});
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const glm::vec2 q = glm::abs(glm::vec2(x, y) + 0.5f - centre) - half + radius;
                const float d = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
                const float ink = c.colour.a * std::clamp(0.5f - d, 0.0f, 1.0f);
                const glm::vec3 expected = 255.0f * glm::vec3(c.colour) * ink;
                const glm::u8vec4 got = image.at(x, y);
                const glm::vec3 difference = glm::abs(glm::vec3(got) - expected);
                if (std::max({difference.r, difference.g, difference.b}) > 2.0f && ++wrong <= 5)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << ::testing::PrintToString(got) << " for "
                                  << expected.r;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// What an opaque box is drawn over is left out or cut back to what shows:
// the frame must be the one where the box is drawn after everything else.
TEST_F(Painter2DTest, WhatAnOpaqueBoxHidesIsLeftOutAndTheFrameIsTheSame) {
    const std::filesystem::path fontFile = DRIVE_RENDER_TEST_FONT;
    if (fontFile.empty()) GTEST_SKIP() << "no test font was found at configure time";
    const Font font(fontFile);
    const auto under = [&](Painter2D& p) {
        p.rect({{10, 10}, {120, 60}}, {0.2f, 0.3f, 0.9f, 0.6f});               // a plate the box covers whole
        p.rect({{20.5f, 40.2f}, {200.3f, 130.6f}}, {0.9f, 0.3f, 0.1f, 1}, 14); // a rounded card partly under it
        p.rect({{30, 120}, {110, 240}}, {0.1f, 0.8f, 0.3f, 0.5f}, 20);         // a pill it cuts across
        p.text(font, "Hidden words", {60, 70}, 28, {1, 1, 1, 1});
        p.line({5, 250}, {250, 5}, 9, {1, 1, 0, 0.7f});           // not upright: drawn whole unless wholly hidden
        p.rect({{0, 90}, {20, 110}}, {0.8f, 0.8f, 0.2f, 0.8f});   // a plate whose right end it covers
        p.rect({{140, 20}, {230, 70}}, {0.4f, 0.1f, 0.6f, 0.9f}); // one it covers at a corner only: kept
    };
    const Rect box{{5, 50}, {150, 150}};
    const auto over = [&](Painter2D& p) { p.rect(box, {0.3f, 0.3f, 0.3f, 1}); };
    const PngImage once = frame([&](Painter2D& p) {
        under(p);
        over(p);
    });
    // The same drawn in two passes, so that nothing is known to be hidden.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    painter_->begin(gl_.size());
    under(*painter_);
    painter_->end();
    painter_->begin(gl_.size());
    over(*painter_);
    painter_->end();
    const PngImage twice = gl_.grab();
    int differing = 0;
    for (int y = 0; y < once.height; ++y)
        for (int x = 0; x < once.width; ++x)
            if (!test::near(once.at(x, y), twice.at(x, y), 1) && ++differing <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << ::testing::PrintToString(once.at(x, y))
                              << " against " << ::testing::PrintToString(twice.at(x, y));
    EXPECT_EQ(differing, 0);
}

// Folded, a full-screen cover is not drawn: what was drawn before it takes its
// colour, and the caller veils its own background by below(). The frame must
// be the one the cover drawn over everything would give.
TEST_F(Painter2DTest, AFoldedCoverGivesTheFrameTheDrawnCoverWould) {
    const glm::vec4 background(0.2f, 0.6f, 0.3f, 1.0f);
    // Shapes drawn before the two covers must take the tint of both, and the card drawn after them
    // must keep its own colour.
    const auto layer = [&](Painter2D& p) {
        p.rect({{10, 10}, {120, 120}}, {1, 0, 0, 1}, 12);
        p.ring({180, 60}, 40, 6, {1, 1, 1, 0.8f});
        p.rect({{0, 0}, glm::vec2(gl_.size())}, {0.02f, 0.04f, 0.08f, 0.72f}); // a panel's backdrop
        p.rect({{0, 0}, glm::vec2(gl_.size())}, {0.0f, 0.0f, 0.0f, 0.3f});     // a second one over it
        p.rect({{60, 150}, {200, 220}}, {0.1f, 0.5f, 0.9f, 1}, 16);            // the card over the backdrops
    };
    // below() is asked once the whole layer is recorded, since it depends on the covers in it. The
    // clear then comes before end(), because the shapes have to land on top of the background.
    const auto drawn = [&](bool fold) {
        painter_->begin(gl_.size(), fold);
        layer(*painter_);
        const Painter2D::Below below = painter_->below();
        EXPECT_FALSE(below.hidden);
        // Covers of 0.72 and 0.3 let 0.28 * 0.7 = 0.196 of the background through, so one veil
        // equal to both has an alpha of 0.804. Unfolded, the covers are drawn and the background
        // must stay untinted.
        const glm::vec3 under =
            fold ? glm::mix(glm::vec3(background), glm::vec3(below.veil), below.veil.a) : glm::vec3(background);
        glClearColor(under.r, under.g, under.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->end();
        return gl_.grab();
    };
    const PngImage plain = drawn(false), folded = drawn(true);
    int worst = 0;
    for (std::size_t i = 0; i < plain.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(plain.rgba[i]) - int(folded.rgba[i])));
    EXPECT_LE(worst, 2);
    EXPECT_GT(folded.at(200, 100).g, folded.at(65, 60).g); // the background shows, dimmed, beside the red plate

    // An opaque cover hides what came before it: the layer clears the frame to
    // its colour, veiled by the covers over it.
    painter_->begin(gl_.size(), true);
    painter_->rect({{10, 10}, {120, 120}}, {1, 0, 0, 1});
    painter_->rect({{0, 0}, glm::vec2(gl_.size())}, {0, 0, 1, 1});
    painter_->rect({{0, 0}, glm::vec2(gl_.size())}, {0, 0, 0, 0.5f});
    EXPECT_TRUE(painter_->below().hidden);
    // White appears nowhere in the expected frame, so it would show up if the layer did not
    // replace what lies below.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    painter_->end();
    const PngImage covered = gl_.grab();
    // Half black over full blue gives about 128. The red rect under this point must leave no
    // trace.
    EXPECT_TRUE(test::near(covered.at(50, 50), {0, 0, 128, 255}, 2)) << ::testing::PrintToString(covered.at(50, 50));
    EXPECT_TRUE(test::near(covered.at(200, 200), {0, 0, 128, 255}, 2));
}

// What opaque boxes paint over is told to the caller: a band of the frame's
// full width at its top or bottom as rows, any other large area (a card, a
// rounded plate's flat middle) as a rectangle of whole pixels inside it.
TEST_F(Painter2DTest, OpaqueBoxesTellWhatTheyHide) {
    const glm::vec2 size(gl_.size());
    struct Case {
        const char* name;
        Rect box;
        glm::vec4 colour;
        float corner;
        glm::ivec2 hiddenRows;
        std::vector<Rect> covers;
    };
    const glm::vec4 opaque(1, 1, 1, 1), seeThrough(1, 1, 1, 0.9f);
    const Case cases[] = {
        {"a banner at the top", {{0, 0}, {size.x, 40}}, opaque, 0, {40, 0}, {}},
        {"one at the bottom", {{0, size.y - 30}, size}, opaque, 0, {0, 30}, {}},
        {"see-through", {{0, 0}, {size.x, 40}}, seeThrough, 0, {0, 0}, {}},
        {"a card", {{20, 60}, {220, 200}}, opaque, 0, {0, 0}, {{{20, 60}, {220, 200}}}},
        {"a rounded card: its middle", {{20, 60}, {220, 200}}, opaque, 16, {0, 0}, {{{36, 76}, {204, 184}}}},
        {"a rounded card off whole pixels", {{20.5f, 60}, {220, 200}}, opaque, 16, {0, 0}, {{{37, 76}, {204, 184}}}},
        {"a small box", {{20, 60}, {60, 100}}, opaque, 0, {0, 0}, {}},
        {"a see-through card", {{20, 60}, {220, 200}}, seeThrough, 0, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter_->begin(gl_.size(), true);
        painter_->rect(c.box, c.colour, c.corner);
        const Painter2D::Below& below = painter_->below();
        EXPECT_EQ(below.hiddenRows, c.hiddenRows);
        ASSERT_EQ(below.coverCount, c.covers.size());
        for (std::size_t i = 0; i < c.covers.size(); ++i) {
            EXPECT_EQ(below.covers[i].min, c.covers[i].min);
            EXPECT_EQ(below.covers[i].max, c.covers[i].max);
        }
        painter_->end();
    }
}

} // namespace
} // namespace render
