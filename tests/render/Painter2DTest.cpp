// 2D drawing lands on the window pixels it names, origin top-left.
#include "GlTestContext.h"

#include "render/Painter2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace render {
namespace {

const glm::vec4 kWhite(1, 1, 1, 1);

class Painter2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_GL(gl_);
        painter_.emplace();
    }

    PngImage frame(const std::function<void(Painter2D&)>& draw) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->begin(gl_.size());
        draw(*painter_);
        painter_->end();
        return gl_.grab();
    }

    test::GlTestContext gl_;
    std::optional<Painter2D> painter_;
};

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
             p.rect({{10, 20}, {60, 50}}, kWhite);
         },
         {{10, 20}, {59, 20}, {10, 49}, {59, 49}, {35, 35}},
         {{9, 35}, {60, 35}, {35, 19}, {35, 50}, {35, 256 - 35}}},
        {"rect off whole pixels, edges smoothed",
         [](Painter2D& p) {
             p.rect({{140.5f, 100.5f}, {160.5f, 120.5f}}, kWhite);
         },
         {{150, 110}, {141, 101}, {159, 119}},
         {{139, 110}, {161, 110}, {150, 99}, {150, 121}}},
        {"rounded rect",
         [](Painter2D& p) {
             p.rect({{20, 20}, {120, 120}}, kWhite, 30);
         },
         {{70, 70}, {21, 70}, {70, 21}, {118, 70}},
         {{21, 21}, {118, 21}, {21, 118}, {118, 118}}},
        {"outline",
         [](Painter2D& p) {
             p.rectOutline({{20, 150}, {120, 230}}, kWhite, 4);
         },
         {{21, 190}, {23, 190}, {70, 151}, {70, 228}, {118, 190}},
         {{18, 190}, {26, 190}, {70, 190}, {70, 156}}},
        {"circle",
         [](Painter2D& p) {
             p.circle({200, 60}, 30, kWhite);
         },
         {{200, 60}, {226, 60}, {200, 34}, {215, 75}},
         {{200 + 23, 60 + 23}, {232, 60}, {200, 28}}},
        {"ring",
         [](Painter2D& p) {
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
        p.rect({{50, 0}, {100, 100}}, {0, 0, 1, 0.5f});
    });
    EXPECT_TRUE(test::near(image.at(25, 50), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(test::near(image.at(75, 50), {128, 0, 128, 255}, 2)) << ::testing::PrintToString(image.at(75, 50));
}

} // namespace
} // namespace render
