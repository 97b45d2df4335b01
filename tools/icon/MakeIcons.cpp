// Draws the game's icon with its own renderer: a red car on the road before a
// chequered finish, seen from above its front corner, cut to a rounded square.
// Writes OUT/drive-N.png at the freedesktop sizes and the web page's (box-filtered from one
// large picture).   make_icons OUT
#include "platform/Window.h"
#include "render/Gl.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <vector>

namespace {

// Main passes kDrawn / size to shrink as a whole number, so a new size has to divide 1536 exactly.
// A size of 100 would give factor 15 and a 102-pixel picture, which no longer matches the {100,
// 100} handed to writePng.
constexpr int kDrawn = 1536;                           // every icon size divides it
constexpr int kSizes[] = {512, 256, 192, 128, 64, 48}; // the page's (192, 512) and the freedesktop sizes

// The matrix scales first, then turns about the vertical axis, then moves, so the yaw turns the
// shape about its own centre and the size is measured along its own sides.
glm::mat4 box(glm::vec3 centre, glm::vec3 size, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, size);
}

void drawCar(render::SceneRenderer& scene) {
    const glm::vec4 paint{0.86f, 0.14f, 0.12f, 1.0f};
    const glm::vec4 glass{0.16f, 0.22f, 0.30f, 1.0f};
    const glm::vec4 tyre{0.07f, 0.07f, 0.08f, 1.0f};
    const glm::vec4 light{1.0f, 0.95f, 0.70f, 1.0f};
    // The parts overlap slightly so that no gap shows: the body spans heights 0.25 to 0.85, the
    // glass 0.84 to 1.40 and the roof 1.39 to 1.45.
    scene.drawShape(render::Shape::Box, box({0, 0.55f, 0}, {1.8f, 0.6f, 4.0f}), paint);
    scene.drawShape(render::Shape::Box, box({0, 1.12f, -0.3f}, {1.56f, 0.56f, 2.0f}), glass);
    scene.drawShape(render::Shape::Box, box({0, 1.42f, -0.35f}, {1.5f, 0.06f, 1.7f}), paint);
    for (float x : {-0.55f, 0.55f})
        scene.drawShape(render::Shape::Box, box({x, 0.62f, 2.0f}, {0.4f, 0.16f, 0.04f}), light);
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.3f, 1.3f}) {
            // The centre height is half the 0.72 diameter, so the tyre just touches the ground at
            // y = 0. Change both together.
            glm::mat4 wheel = glm::translate(glm::mat4(1.0f), {x, 0.36f, z});
            scene.drawShape(render::Shape::Cylinder, glm::scale(wheel, {0.3f, 0.72f, 0.72f}), tyre);
        }
    scene.drawContactShadow({0, 0, 0}, {1.1f, 2.3f}, 0.0f, 0.55f);
}

void drawScene(render::SceneRenderer& scene) {
    render::Camera camera;
    camera.position = {3.4f, 2.7f, 5.4f};
    // quatLookAtLH needs a unit direction, hence the normalize; the aim point lies past the car,
    // towards the finish.
    const glm::vec3 look = glm::normalize(glm::vec3(-0.5f, 1.0f, -2.2f) - camera.position);
    camera.rotation = glm::quatLookAtLH(look, glm::vec3(0, 1, 0));
    camera.fovYDegrees = 58.0f;
    render::Lighting lighting;
    scene.begin(camera, {kDrawn, kDrawn}, lighting);
    scene.drawGround({0.36f, 0.58f, 0.30f, 1.0f}, {0.33f, 0.54f, 0.28f, 1.0f}, 4.0f);
    // Both stripe colours are equal, so the road comes out plain. The finish sits at 0.01, above
    // the road's 0.005, so the two surfaces don't fight for the same depth.
    scene.drawStripes(box({0, 0.005f, -4}, {8.0f, 1.0f, 40.0f}), {0.20f, 0.21f, 0.23f, 1}, {0.20f, 0.21f, 0.23f, 1}, 1);
    scene.drawStripes(box({0, 0.01f, -7.5f}, {8.0f, 1.0f, 1.4f}), {0.97f, 0.97f, 0.97f, 1}, {0.08f, 0.08f, 0.08f, 1},
                      8);
    for (float x : {-4.2f, 4.2f})
        scene.drawShape(render::Shape::Box, box({x, 1.6f, -7.5f}, {0.3f, 3.2f, 0.3f}), {0.90f, 0.75f, 0.15f, 1});
    // The beam spans heights 3.1 to 3.5 and so overlaps the 3.2-high posts; its ends at x = ±4.35
    // are flush with their outer sides.
    scene.drawShape(render::Shape::Box, box({0, 3.3f, -7.5f}, {8.7f, 0.4f, 0.3f}), {0.90f, 0.75f, 0.15f, 1});
    drawCar(scene);
    scene.end();
}

// Transparent outside a square with rounded corners, with a one-pixel soft edge.
void roundCorners(std::vector<std::uint8_t>& rgba, int size) {
    const float radius = size * 0.18f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Clamping finds the nearest point of an inner square inset by the radius. Along a
            // straight side only one axis differs, so one formula serves both sides and corners.
            const float cx = std::clamp(x + 0.5f, radius, size - radius);
            const float cy = std::clamp(y + 0.5f, radius, size - radius);
            const float outside = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            // A pixel centred right on the outline gets half coverage. In the outermost row of a
            // straight side the centre is half a pixel inside, which gives exactly 1, so sides
            // stay opaque.
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            rgba[(y * size + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(255 * coverage));
        }
}

// The mean of each factor × factor block, colours weighted by their alpha.
std::vector<std::uint8_t> shrink(const std::vector<std::uint8_t>& rgba, int size, int factor) {
    const int out = size / factor;
    std::vector<std::uint8_t> result(static_cast<std::size_t>(out) * out * 4);
    for (int y = 0; y < out; ++y)
        for (int x = 0; x < out; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint8_t* p = &rgba[((y * factor + dy) * size + x * factor + dx) * 4];
                    // Without the weight, the colour of cut-away pixels would bleed into the rim.
                    // With six opaque pixels of red 219 and three clear ones, red stays 219 and
                    // alpha becomes 255 * 6 / 9 = 170.
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            std::uint8_t* q = &result[(y * out + x) * 4];
            // A wholly transparent block has no weight to divide by, so it becomes black with zero
            // alpha.
            for (int c = 0; c < 3; ++c) q[c] = sum[3] > 0 ? static_cast<std::uint8_t>(std::lround(sum[c] / sum[3])) : 0;
            q[3] = static_cast<std::uint8_t>(std::lround(255 * sum[3] / (factor * factor)));
        }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons OUT_FOLDER\n";
        return 2;
    }
    try {
        platform::Window window({.size = {kDrawn, kDrawn}, .title = "drive icon", .vsync = false, .hidden = true});
        // The drawable size can differ from the requested one, for example on a scaled display,
        // and the picture is read back as exactly kDrawn square.
        if (window.drawableSize() != glm::ivec2(kDrawn, kDrawn)) {
            std::cerr << "make_icons: the window is not " << kDrawn << " pixels square\n";
            return 3;
        }
        render::SceneRenderer scene(window.es3() ? render::ShaderDialect::Es3 : render::ShaderDialect::Desktop);
        drawScene(scene);
        std::vector<std::uint8_t> picture = render::readPixels({kDrawn, kDrawn});
        // The corners are cut once at full size, before shrinking, so the box filter smooths the
        // outline for each icon.
        roundCorners(picture, kDrawn);
        const std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out);
        for (int size : kSizes) {
            const auto file = out / ("drive-" + std::to_string(size) + ".png");
            render::writePng(file, {size, size}, shrink(picture, kDrawn, kDrawn / size));
            std::cout << file.string() << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "make_icons: " << e.what() << "\n";
        return 3;
    }
    return 0;
}
