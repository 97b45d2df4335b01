// The font's measurements and the text the painter draws from them.
#include "GlTestContext.h"

#include "render/Font.h"
#include "render/Painter2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace render {
namespace {

// An empty path means that no font was found when the build was configured, and SetUp then skips
// the tests.
const std::filesystem::path kFontPath = DRIVE_RENDER_TEST_FONT;

// The box of all pixels with any ink, or an empty rect (min > max) if none.
struct Ink {
    // Both corners start beyond any real pixel on the wrong side, so the first inked pixel sets
    // both. Without ink they keep these values and min stays above max.
    glm::ivec2 min{1 << 20}, max{-1};
    int pixels = 0;
};

Ink inkOf(const PngImage& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Red alone decides what counts as ink. That is enough because frame() clears to black
            // and the tests draw in white, and it also counts faint anti-aliased edges.
            if (image.at(x, y).r == 0) continue;
            ink.min = glm::min(ink.min, glm::ivec2(x, y));
            ink.max = glm::max(ink.max, glm::ivec2(x, y));
            ++ink.pixels;
        }
    }
    return ink;
}

// The font and painter are optional so that they are built in SetUp, after the check for a GL
// context, and not together with the fixture. Members are destroyed in reverse order, so both go
// before gl_ does.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_GL(gl_);
        if (kFontPath.empty()) GTEST_SKIP() << "no test font was found at configure time";
        font_.emplace(kFontPath);
        painter_.emplace();
    }

    // Clears to black, runs the drawing between the painter's begin and end, and only then grabs
    // the pixels, so each image holds one drawing and nothing from the previous one.
    PngImage frame(const std::function<void(Painter2D&)>& draw) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->begin(gl_.size());
        draw(*painter_);
        painter_->end();
        return gl_.grab();
    }

    test::GlTestContext gl_;
    std::optional<Font> font_;
    std::optional<Painter2D> painter_;
};

TEST_F(TextTest, MissingOrBrokenFontFilesThrowNamingTheFile) {
    const std::filesystem::path missing = "no/such/dir/Missing.ttf";
    try {
        Font font(missing);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }

    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "render_test_broken.ttf";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before Font opens it.
    std::ofstream(broken) << "this is not a font";
    try {
        Font font(broken);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(broken.string()), std::string::npos) << error.what();
    }
    std::filesystem::remove(broken);
}

TEST_F(TextTest, MeasureScalesWithSizeAndCountsLinesAndCharacters) {
    const glm::vec2 small = font_->measure("Hello, World", 20);
    const glm::vec2 large = font_->measure("Hello, World", 40);
    EXPECT_GT(small.x, 60);
    EXPECT_FLOAT_EQ(small.y, 20);
    EXPECT_NEAR(large.x, 2 * small.x, 1e-3f);
    EXPECT_FLOAT_EQ(font_->measure("", 20).x, 0);

    const glm::vec2 twoLines = font_->measure("Hello,\nWorld!!", 20);
    // One line at this size is 20 high, so the second may add from about 19 up to 40. This leaves
    // room for the font's own line spacing without fixing it.
    EXPECT_GT(twoLines.y, 2 * 20 - 1);
    EXPECT_LT(twoLines.y, 3 * 20);
    // The width is that of the widest line, and the line break itself adds nothing.
    EXPECT_FLOAT_EQ(twoLines.x, std::max(font_->measure("Hello,", 20).x, font_->measure("World!!", 20).x));

    // Characters outside ASCII share one fallback glyph, however many bytes they take.
    const float fallback = font_->measure("\xC3\xA9", 20).x; // e acute
    EXPECT_GT(fallback, 0);
    // The accented letter takes two bytes and the euro sign three, yet both measure as one
    // fallback glyph. Counting bytes instead of characters would make these widths differ.
    EXPECT_FLOAT_EQ(font_->measure("\xE2\x82\xAC", 20).x, fallback); // euro sign
    EXPECT_FLOAT_EQ(font_->measure("\xC3\xA9\xC3\xA9", 20).x, 2 * fallback);
}

TEST_F(TextTest, TextInksItsMeasuredBoxByAlignment) {
    constexpr const char* kText = "Hello, World";
    constexpr float kHeight = 24;
    const glm::vec2 size = font_->measure(kText, kHeight);
    struct Case {
        Align align;
        float x;    // the anchor
        float left; // where the measured box starts
    };
    // Each anchor is turned into the box's left edge. For a text 120 wide, the centred box would
    // start at 128 - 60 = 68 and the right-aligned one at 236 - 120 = 116.
    const Case cases[] = {
        {Align::Left, 20, 20}, {Align::Centre, 128, 128 - size.x / 2}, {Align::Right, 236, 236 - size.x}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const PngImage image = frame([&](Painter2D& p) {
            p.text(*font_, kText, {c.x, 100}, kHeight, {1, 1, 1, 1}, c.align);
        });
        const Ink ink = inkOf(image);
        // A blank image has to stop here, because the starting values of Ink would pass all four
        // of the bounds checks that follow.
        ASSERT_GT(ink.pixels, 200);
        // Nothing outside the box (a pixel of anti-aliasing aside) ...
        EXPECT_GE(ink.min.x, int(c.left) - 1);
        EXPECT_LE(ink.max.x, int(c.left + size.x) + 1);
        EXPECT_GE(ink.min.y, 100 - 1);
        EXPECT_LE(ink.max.y, int(100 + size.y) + 1);
        // ... and the ink reaches across it: capitals from near the top, a comma's tail near the bottom.
        EXPECT_LE(ink.min.x, int(c.left) + 4);
        // Together with the outer limits, this pins the ink to the measured box. Text drawn too
        // small or at the wrong anchor would stay inside the limits but fall short of an edge.
        EXPECT_GE(ink.max.x, int(c.left + size.x) - 4);
        EXPECT_LE(ink.min.y, 100 + 8);
        EXPECT_GE(ink.max.y, int(100 + size.y) - 8);
    }
}

TEST_F(TextTest, TextInRectIsCentredAndShrinksToFit) {
    // The rect is 200 wide and 40 high, with its centre at (128, 120), which the checks on the
    // short label use.
    const Rect rect{{28, 100}, {228, 140}};
    const PngImage shrunk = frame([&](Painter2D& p) {
        p.textInRect(*font_, "A label far too long for its little box", rect, 32, {1, 1, 1, 1});
    });
    const Ink wide = inkOf(shrunk);
    ASSERT_GT(wide.pixels, 100);
    EXPECT_GE(wide.min.x, 28 - 1);
    EXPECT_LE(wide.max.x, 228 + 1);
    // The ink has to span at least 190 of the 200 pixels, so shrinking much further than needed
    // fails as well.
    EXPECT_GE(wide.max.x - wide.min.x, 190) << "shrunk to the rect's width, not below it";

    const PngImage fits = frame([&](Painter2D& p) { p.textInRect(*font_, "OK", rect, 32, {1, 1, 1, 1}); });
    const Ink small = inkOf(fits);
    EXPECT_NEAR((small.min.x + small.max.x) / 2.0f, 128, 2);
    EXPECT_NEAR((small.min.y + small.max.y) / 2.0f, 120, 5); // capitals sit a little above the line box's middle
    // The short label fits at 32, so its capitals must keep their full height. The lower bound
    // fails if text that already fits is shrunk anyway.
    EXPECT_GE(small.max.y - small.min.y, 19) << "kept at its size";
}

} // namespace
} // namespace render
