// What the 3D renderer puts on screen, read back from a 256 x 256 frame.
#include "GlTestContext.h"

#include "render/SceneRenderer.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace render {
namespace {

using test::brightness;
using test::near;
using test::toBytes;

// At 10 m with a 60 degree view, 256 pixels span 2 * 10 * tan(30 deg) metres.
constexpr float kPixelsPerMetreAt10 = 128.0f / 5.7735f;

// At `position`, looking along +Z tipped down by `degrees`.
Camera pitchedDown(glm::vec3 position, float degrees) {
    Camera camera;
    camera.position = position;
    camera.rotation = glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
    return camera;
}

Camera lookingDownFrom10m() { return pitchedDown({0, 10, 0}, 90.0f); }

// Where a point of the ground lands for lookingDownFrom10m(): +X right, +Z up.
glm::ivec2 pixelBelow(float x, float z) {
    // One metre is about 22.17 pixels, so x = 3 lands in column 128 + 66.5, cut to 194. Rows count
    // downwards, hence the minus for z.
    return {int(128.0f + x * kPixelsPerMetreAt10), int(128.0f - z * kPixelsPerMetreAt10)};
}

// The channels widen to int before the 40 is added, so a bright pixel cannot wrap round. The
// margin keeps greys from counting as red.
bool isRed(glm::u8vec4 p) { return p.r > p.g + 40 && p.r > p.b + 40; }
bool isBlue(glm::u8vec4 p) { return p.b > p.r + 40 && p.b > p.g + 40; }

// Scales first and then moves, so the scale does not affect the position.
glm::mat4 at(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Each test gets a fresh fixture, so changes to lighting_ do not leak into the next one. The
// lighting is handed over at begin(), so a test must change it before it calls frame().
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_GL(gl_);
        scene_.emplace();
        // No fog unless a test asks for it.
        lighting_.skyColour = {0.2f, 0.4f, 0.8f};
        // A surface square to the sun gets 0.3 + 0.6 = 0.9 of its own colour, and one turned away
        // gets 0.3. The thresholds in the tests rest on these sums.
        lighting_.ambient = glm::vec3(0.3f);
        lighting_.sunColour = glm::vec3(0.6f);
        lighting_.fogStart = 1000.0f;
        lighting_.fogEnd = 2000.0f;
    }

    PngImage frame(const Camera& camera, const std::function<void(SceneRenderer&)>& draw) {
        scene_->begin(camera, gl_.size(), lighting_);
        draw(*scene_);
        scene_->end();
        return gl_.grab();
    }

    glm::u8vec4 sky() const { return toBytes(lighting_.skyColour); }

    // Kept ahead of scene_ so that the renderer is destroyed while its context still exists.
    test::GlTestContext gl_;
    std::optional<SceneRenderer> scene_;
    Lighting lighting_;
};

TEST_F(SceneRendererTest, BoxAheadFillsTheMiddleAndSkyTheCorners) {
    const PngImage image = frame(Camera{}, [](SceneRenderer& s) {
        s.drawShape(Shape::Box, at({0, 0, 5}), {1, 0, 0, 1});
    });
    EXPECT_TRUE(isRed(image.at(128, 128))) << ::testing::PrintToString(image.at(128, 128));
    for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(255, 0), glm::ivec2(0, 255), glm::ivec2(255, 255)}) {
        EXPECT_TRUE(near(image.at(corner.x, corner.y), sky(), 2)) << corner.x << "," << corner.y;
    }
    // Its near face, 1 m wide at 4.5 m, spans 128 / (4.5 tan 30 deg) = 49 pixels.
    int redInRow = 0;
    // Counting across the whole row checks the projected size, which the single middle pixel
    // cannot.
    for (int x = 0; x < image.width; ++x) redInRow += isRed(image.at(x, 128)) ? 1 : 0;
    EXPECT_NEAR(redInRow, 49, 2);
}

TEST_F(SceneRendererTest, EveryShapeShowsItsSunlitSideToASunBehindTheCamera) {
    // With the front faces culled instead of the back ones, the far inner
    // faces would show, and they face the other way.
    for (const Shape shape : {Shape::Box, Shape::Cylinder, Shape::Sphere}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const auto draw = [shape](SceneRenderer& s) { s.drawShape(shape, at({0, 0, 5}), {1, 1, 1, 1}); };
        // The direction points towards the sun. The camera looks along +Z, so -Z puts the sun
        // behind it and lights the side in view.
        lighting_.sunDirection = {0, 0, -1};
        const int sunBehindCamera = brightness(frame(Camera{}, draw).at(128, 128));
        lighting_.sunDirection = {0, 0, 1};
        const int sunBehindShape = brightness(frame(Camera{}, draw).at(128, 128));
        // A white face square to the sun sums to about 3 * 230 = 690 and an unlit one to about 3 *
        // 77 = 230, so a gap of 300 leaves room for curved shapes.
        EXPECT_GT(sunBehindCamera, sunBehindShape + 300);
        EXPECT_GT(sunBehindShape, 100) << "ambient light should still show the shape";
    }
}

TEST_F(SceneRendererTest, ContactShadowDarkensTheGroundUnderItAlongItsLength) {
    lighting_.sunDirection = {0, 1, 0};
    // With both checker colours equal, the shadow is the one thing that can make the two frames
    // differ.
    const glm::vec4 grey(0.6f, 0.6f, 0.6f, 1.0f);
    const PngImage bare = frame(lookingDownFrom10m(), [&](SceneRenderer& s) { s.drawGround(grey, grey, 2.0f); });

    struct Case {
        float yawDegrees;
        glm::vec2 groundXz;
        bool darkened;
    };
    // Points 1.5 m from the centre must darken along the extent of 2 and stay bare along the
    // extent of 1, so the same distance tells the long axis from the short one. The yaw of 90
    // degrees swaps the two answers.
    const Case cases[] = {
        {0, {0, 0}, true},     {0, {0, 1.5f}, true},   {0, {1.5f, 0}, false}, // 2 m long along Z
        {90, {1.5f, 0}, true}, {90, {0, 1.5f}, false},                        // turned to lie along X
        {0, {4, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yawDegrees << " at " << c.groundXz.x << "," << c.groundXz.y);
        const PngImage shadowed = frame(lookingDownFrom10m(), [&](SceneRenderer& s) {
            s.drawGround(grey, grey, 2.0f);
            s.drawContactShadow({0, 0, 0}, {1, 2}, c.yawDegrees, 0.8f);
        });
        const glm::ivec2 p = pixelBelow(c.groundXz.x, c.groundXz.y);
        const int before = brightness(bare.at(p.x, p.y));
        const int after = brightness(shadowed.at(p.x, p.y));
        if (c.darkened)
            EXPECT_LT(after, before * 2 / 3);
        else
            EXPECT_NEAR(after, before, 3);
    }
}

TEST_F(SceneRendererTest, GroundIsACheckerThatFadesIntoTheSky) {
    lighting_.sunDirection = {0, 1, 0};
    const glm::vec4 light(0.9f, 0.9f, 0.9f, 1.0f), dark(0.2f, 0.2f, 0.2f, 1.0f);
    const PngImage below = frame(lookingDownFrom10m(), [&](SceneRenderer& s) { s.drawGround(light, dark, 2.0f); });
    // With 2 m tiles, (1, 1) and (3, 1) are the middles of adjoining tiles, well away from the
    // edges where a rounded pixel could pick the wrong one.
    const auto tile = [&](float x, float z) {
        const glm::ivec2 p = pixelBelow(x, z);
        return below.at(p.x, p.y);
    };
    // Lit, the tiles are 0.9 * 0.9 = 0.81 and 0.2 * 0.9 = 0.18, which over three channels differ
    // by about 480.
    EXPECT_GT(std::abs(brightness(tile(1, 1)) - brightness(tile(3, 1))), 200); // neighbours differ
    EXPECT_TRUE(near(tile(1, 1), tile(3, 3), 2));                              // diagonals match
    EXPECT_TRUE(near(tile(1, 1), tile(-1, -1), 2));

    // From 2 m up looking level, the row just under the horizon is ground
    // some 200 m away, the bottom row ground 3.5 m away.
    lighting_.fogStart = 10.0f;
    lighting_.fogEnd = 60.0f;
    Camera level;
    level.position = {0, 2, 0};
    const PngImage ahead = frame(level, [&](SceneRenderer& s) { s.drawGround(light, light, 2.0f); });
    EXPECT_TRUE(near(ahead.at(128, 130), sky(), 3)) << ::testing::PrintToString(ahead.at(128, 130));
    // This ground is nearer than fogStart, so only lighting counts: 0.9 times the colour 0.9 is
    // 0.81, or byte 207.
    EXPECT_TRUE(near(ahead.at(128, 250), toBytes(glm::vec3(0.9f * 0.9f)), 3));
    EXPECT_TRUE(near(ahead.at(128, 100), sky(), 0)) << "above the horizon is sky";
}

// Short of the fog and in it the ground is drawn by two programs: down every
// column from the horizon it only brightens out of the fog, and where the fog
// is gone (from some 15 m away, about row 160 down) it is one colour, with no
// step or gap where the two parts meet.
TEST_F(SceneRendererTest, GroundComesOutOfTheFogWithoutASeam) {
    lighting_.sunDirection = {0.3f, 0.8f, 0.2f};
    lighting_.fogStart = 15.0f;
    lighting_.fogEnd = 40.0f;
    lighting_.skyColour = {0.1f, 0.1f, 0.1f};
    Camera level;
    level.position = {0.3f, 2, 0.1f};
    level.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    const PngImage image = frame(level, [&](SceneRenderer& s) {
        s.drawGround({0.9f, 0.8f, 0.7f, 1}, {0.9f, 0.8f, 0.7f, 1}, 2.0f);
    });
    const int clear = brightness(image.at(128, 255));
    int darker = 0, off = 0;
    for (int x = 0; x < image.width; x += 3) {
        int before = brightness(image.at(x, 130));
        for (int y = 131; y < image.height; ++y) {
            const int now = brightness(image.at(x, y));
            darker += now < before - 2 ? 1 : 0;
            off += y >= 170 && std::abs(now - clear) > 3 ? 1 : 0;
            before = now;
        }
    }
    EXPECT_EQ(darker, 0);
    EXPECT_EQ(off, 0);
    EXPECT_GT(brightness(image.at(128, 250)), brightness(image.at(128, 140)) + 100);
}

TEST_F(SceneRendererTest, StripesAlternateAlongLocalXOverTheGround) {
    lighting_.sunDirection = {0, 1, 0};
    const PngImage image = frame(lookingDownFrom10m(), [&](SceneRenderer& s) {
        s.drawGround({0.1f, 0.6f, 0.1f, 1}, {0.1f, 0.6f, 0.1f, 1}, 2.0f);
        // Four stripes over 8 m are 2 m each, from -4 to 4. The samples at -3, -1, 1 and 3 hit
        // their middles, and the one at 5 falls past the edge.
        s.drawStripes(at({0, 0, 0}, {8, 1, 8}), {1, 0, 0, 1}, {0, 0, 1, 1}, 4.0f);
    });
    const auto sample = [&](float x) {
        const glm::ivec2 p = pixelBelow(x, 0.5f);
        return image.at(p.x, p.y);
    };
    EXPECT_TRUE(isRed(sample(-3))) << ::testing::PrintToString(sample(-3));
    EXPECT_TRUE(isBlue(sample(-1))) << ::testing::PrintToString(sample(-1));
    EXPECT_TRUE(isRed(sample(1)));
    EXPECT_TRUE(isBlue(sample(3)));
    const glm::u8vec4 outside = sample(5);
    EXPECT_TRUE(outside.g > outside.r + 40 && outside.g > outside.b + 40) << "ground beyond the stripes";
}

TEST_F(SceneRendererTest, SeeThroughShapesBlendOverWhatIsBehindThem) {
    const PngImage image = frame(Camera{}, [](SceneRenderer& s) {
        // The see-through box is submitted before the solid one behind it. The renderer therefore
        // has to put solid shapes first by itself; drawn in this order, the near box could not
        // show red through it.
        s.drawShape(Shape::Box, at({0, 0, 3}), {0, 0, 1, 0.5f});
        s.drawShape(Shape::Box, at({0, 0, 6}, glm::vec3(3)), {1, 0, 0, 1});
    });
    const glm::u8vec4 middle = image.at(128, 128);
    EXPECT_GT(middle.r, 30);
    EXPECT_GT(middle.b, 30);
}

TEST_F(SceneRendererTest, ASkyWithAZenithShadesUpFromTheHorizonBehindWhatIsDrawn) {
    Camera level;
    level.position = {0, 2, 0};
    const auto draw = [](SceneRenderer& s) {
        // The box sits at the camera's own height of 2, so it covers the middle of the frame and
        // hides the horizon there. The sky is sampled at column 10, clear of it.
        s.drawShape(Shape::Box, at({0, 2, 5}), {1, 0, 0, 1});
        s.drawGround({0.9f, 0.9f, 0.9f, 1}, {0.9f, 0.9f, 0.9f, 1}, 2.0f);
    };
    const PngImage plain = frame(level, draw);
    lighting_.zenithColour = glm::vec3(0.1f, 0.2f, 0.6f);
    const PngImage shaded = frame(level, draw);
    // Row 126 is just above the horizon at row 128, where a trace of the zenith colour is already
    // allowed, hence the tolerance of 6.
    EXPECT_TRUE(near(shaded.at(10, 126), sky(), 6)) << "at the horizon, the horizon's colour";
    // This pixel looks less than 30 degrees up, so the sky must come close to the zenith colour
    // well before straight overhead.
    EXPECT_TRUE(near(shaded.at(10, 0), toBytes(*lighting_.zenithColour), 12))
        << ::testing::PrintToString(shaded.at(10, 0));
    EXPECT_LT(shaded.at(10, 60).b, shaded.at(10, 120).b) << "deeper with height";
    // What is drawn stays in front of it: the box, and the ground below the horizon.
    for (const glm::ivec2 p : {glm::ivec2(128, 128), glm::ivec2(10, 200), glm::ivec2(200, 250)})
        EXPECT_TRUE(near(shaded.at(p.x, p.y), plain.at(p.x, p.y), 0)) << p.x << "," << p.y;
}

// The veil gives each drawn colour what a translucent box over the whole
// frame would: shapes, the ground, stripes, shadows, see-through shapes and
// the sky alike.
TEST_F(SceneRendererTest, AVeilTintsEverythingAsABoxOverTheFrameWould) {
    const Camera camera = pitchedDown({0, 2, -6}, 10.0f);
    lighting_.zenithColour = glm::vec3(0.1f, 0.2f, 0.6f);
    const auto world = [](SceneRenderer& s) {
        s.drawGround({0.3f, 0.7f, 0.3f, 1}, {0.2f, 0.5f, 0.2f, 1}, 1.0f);
        s.drawShape(Shape::Box, at({0, 0.5f, 0}), {0.9f, 0.2f, 0.1f, 1});
        s.drawShape(Shape::Sphere, at({1.5f, 0.5f, 0}), {0.2f, 0.3f, 0.9f, 0.5f});
        s.drawStripes(at({0, 0, -2}, {4, 1, 2}), {1, 1, 1, 1}, {0.1f, 0.1f, 0.1f, 1}, 6);
        s.drawContactShadow({0, 0, 0}, {0.6f, 0.6f}, 0, 0.6f);
    };
    const glm::vec4 veil(0.02f, 0.04f, 0.08f, 0.72f);
    const PngImage plain = frame(camera, world);
    std::vector<glm::vec3> expected;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            expected.push_back(glm::mix(glm::vec3(plain.at(x, y)) / 255.0f, glm::vec3(veil), veil.a));
    lighting_.veil = veil;
    const PngImage veiled = frame(camera, world);
    float worst = 0.0f;
    for (int y = 0; y < veiled.height; ++y)
        for (int x = 0; x < veiled.width; ++x) {
            const glm::vec3 d =
                glm::abs(glm::vec3(veiled.at(x, y)) / 255.0f - expected[std::size_t(y * veiled.width + x)]);
            worst = std::max({worst, d.r, d.g, d.b});
        }
    EXPECT_LE(worst * 255.0f, 2.0f);
}

// The ground is not drawn where boxes hide it from the eye; what they do not
// hide must all still be there, so no pixel under the horizon is the sky's.
TEST_F(SceneRendererTest, GroundAroundAndBehindBoxesLeavesNoGap) {
    Camera camera;
    camera.position = {0.3f, 3, -8};
    camera.rotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)) *
                      glm::angleAxis(glm::radians(7.0f), glm::vec3(0, 1, 0));
    const PngImage image = frame(camera, [](SceneRenderer& s) {
        s.drawGround({0.5f, 0.5f, 0.5f, 1}, {0.6f, 0.6f, 0.6f, 1}, 1.0f);
        for (int i = 0; i < 6; ++i) { // a bending road under the eye, walls, a body off the ground
            const glm::mat4 piece = glm::rotate(glm::translate(glm::mat4(1.0f), {0.8f * float(i * i), 0.01f, 6.0f * i}),
                                                0.15f * float(i), glm::vec3(0, 1, 0));
            s.drawShape(Shape::Box, glm::scale(piece, {7, 0.02f, 7}), {1, 0, 0, 1});
            s.drawShape(Shape::Box, glm::scale(glm::translate(piece, {4.5f, 0.59f, 0}), {0.5f, 1.2f, 6.5f}),
                        {0.8f, 0.1f, 0.1f, 1});
        }
        s.drawShape(Shape::Box, at({-2, 0.8f, 3}, {1.8f, 0.9f, 4}), {0.9f, 0.2f, 0.2f, 1});
    });
    int gaps = 0;
    for (int y = 100; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) gaps += near(image.at(x, y), sky(), 12) ? 1 : 0;
    EXPECT_EQ(gaps, 0);
}

// Under rows and rectangles that the caller will paint over, the world is not
// drawn (only cleared); around them it is as ever.
TEST_F(SceneRendererTest, NothingIsDrawnUnderCoveredRowsAndRectangles) {
    const std::vector<Rect> covers{{{100, 100}, {160, 150}}};
    scene_->begin(Camera{}, gl_.size(), lighting_, {20, 10}, covers);
    scene_->drawShape(Shape::Box, at({0, 0, 1.2f}, {3, 3, 0.1f}), {1, 0, 0, 1}); // fills the view
    scene_->end();
    const PngImage image = gl_.grab();
    struct Place {
        glm::ivec2 at;
        bool drawn;
    };
    for (const Place p :
         {Place{{128, 10}, false}, Place{{128, 250}, false}, Place{{130, 125}, false}, Place{{128, 30}, true},
          Place{{128, 240}, true}, Place{{90, 125}, true}, Place{{170, 125}, true}}) {
        EXPECT_EQ(isRed(image.at(p.at.x, p.at.y)), p.drawn) << p.at.x << "," << p.at.y;
    }
}

// Round covers the world is drawn band by band: what shows around them must
// be the frame drawn whole, pixel for pixel, with shapes that cross from one
// band into another, see-through ones (blended once), decals, ground and sky.
TEST_F(SceneRendererTest, AroundCoversTheWorldIsTheFrameDrawnWhole) {
    const Camera camera = pitchedDown({0, 3, -9}, 12.0f);
    lighting_.zenithColour = glm::vec3(0.1f, 0.2f, 0.6f);
    const auto scene = [](SceneRenderer& s) {
        s.drawGround({0.4f, 0.6f, 0.3f, 1}, {0.5f, 0.7f, 0.35f, 1}, 1.0f);
        for (int i = 0; i < 8; ++i) {
            const float x = -6.0f + 1.7f * float(i);
            s.drawShape(Shape::Box, at({x, 0.6f, float(i % 3)}, {0.8f, 1.2f, 0.8f}), {0.8f, 0.2f, 0.1f, 1});
            s.drawShape(Shape::Sphere, at({x, 2.2f, 2}, glm::vec3(1.4f)), {0.1f, 0.6f, 0.2f, 1});
            s.drawContactShadow({x, 0, float(i % 3)}, {0.5f, 0.5f}, 10.0f * float(i), 0.4f);
        }
        s.drawStripes(at({0, 0.001f, -3}, {6, 1, 1}), {1, 1, 1, 1}, {0, 0, 0, 1}, 6);
        s.drawShape(Shape::Cylinder, at({0, 1.5f, -1}, {5, 0.5f, 0.5f}), {0.2f, 0.3f, 0.9f, 0.5f});
    };
    const PngImage whole = frame(camera, scene);

    const glm::ivec2 hiddenRows(12, 5);
    // A card in the middle, and one at a corner that may not get bands of its own.
    const std::vector<Rect> covers{{{60, 70}, {200, 190}}, {{0, 200}, {50, 256}}, {{180, 20}, {256, 60}}};
    scene_->begin(camera, gl_.size(), lighting_, hiddenRows, covers);
    scene(*scene_);
    scene_->end();
    const PngImage banded = gl_.grab();

    const auto covered = [&](int x, int y) {
        if (y < hiddenRows.x || y >= banded.height - hiddenRows.y) return true;
        for (const Rect& r : covers)
            if (x >= r.min.x && x < r.max.x && y >= r.min.y && y < r.max.y) return true;
        return false;
    };
    int shown = 0, differing = 0;
    for (int y = 0; y < banded.height; ++y) {
        for (int x = 0; x < banded.width; ++x) {
            if (covered(x, y)) continue;
            ++shown;
            if (!near(banded.at(x, y), whole.at(x, y), 1) && ++differing <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << ::testing::PrintToString(banded.at(x, y))
                              << " against " << ::testing::PrintToString(whole.at(x, y));
        }
    }
    EXPECT_GT(shown, 20000);
    EXPECT_EQ(differing, 0);
    // Under the middle card nothing of the world was drawn: only the clear.
    EXPECT_TRUE(near(banded.at(130, 150), toBytes(lighting_.skyColour), 1));
    EXPECT_FALSE(near(whole.at(130, 150), toBytes(lighting_.skyColour), 8));
}

TEST_F(SceneRendererTest, DrawsEachShapeKindInOneCall) {
    frame(lookingDownFrom10m(), [](SceneRenderer& s) {
        for (int i = 0; i < 300; ++i) s.drawShape(Shape::Box, at({i % 20, 0.5f, i / 20}), {1, 1, 1, 1});
        for (int i = 0; i < 5; ++i) s.drawShape(Shape::Sphere, at({-float(i), 0.5f, 0}), {1, 0, 0, 1});
        s.drawGround({1, 1, 1, 1}, {0, 0, 0, 1}, 1.0f);
        s.drawContactShadow({0, 0, 0}, {1, 1}, 0, 0.5f);
        s.drawStripes(at({0, 0, 0}), {1, 1, 1, 1}, {0, 0, 0, 1}, 3);
    });
    // Drawn one by one, the 305 shapes and three ground layers would take 308 calls; grouped by
    // kind, the shapes take two.
    EXPECT_EQ(scene_->drawCalls(), 5); // boxes, spheres, ground, stripes, shadows
}

} // namespace
} // namespace render
