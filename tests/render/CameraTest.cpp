// The game's axes: +X right, +Y up, +Z forward. Pure matrix arithmetic.
#include "render/Camera.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace render {
namespace {

glm::vec4 clip(const Camera& camera, glm::vec3 world, float aspect = 1.0f) {
    return camera.viewProjection(aspect) * glm::vec4(world, 1.0f);
}

glm::vec3 ndc(const Camera& camera, glm::vec3 world, float aspect = 1.0f) {
    const glm::vec4 c = clip(camera, world, aspect);
    return glm::vec3(c) / c.w;
}

Camera placed(glm::vec3 position, glm::quat rotation) {
    Camera camera;
    camera.position = position;
    camera.rotation = rotation;
    return camera;
}

glm::quat turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

struct ScreenCase {
    const char* name;
    Camera camera;
    glm::vec3 point;
    glm::vec2 expectedNdc; // only the signs matter where the value is +-0.5
};

TEST(Camera, PointsLandWhereTheGameAxesSay) {
    const float edge = 10.0f * std::tan(glm::radians(30.0f)); // the top of a 60 degree view at 10 m
    const ScreenCase cases[] = {
        {"straight ahead", Camera{}, {0, 0, 10}, {0, 0}},
        {"to the right", Camera{}, {3, 0, 10}, {0.5f, 0}},
        {"above", Camera{}, {0, 3, 10}, {0, 0.5f}},
        {"on the top edge", Camera{}, {0, edge, 10}, {0, 1}},
        {"ahead of a moved camera", placed({5, 2, -3}, turn(0, {0, 1, 0})), {5, 2, 7}, {0, 0}},
        // Yaw +90 degrees turns +Z towards +X: the camera looks along +X, with -Z on its right.
        {"yawed, ahead", placed({}, turn(90, {0, 1, 0})), {10, 0, 0}, {0, 0}},
        {"yawed, to the right", placed({}, turn(90, {0, 1, 0})), {10, 0, -3}, {0.5f, 0}},
        // Pitched down from above: +Z is the top of the screen, +X still the right.
        {"looking down, below", placed({0, 10, 0}, turn(90, {1, 0, 0})), {0, 0, 0}, {0, 0}},
        {"looking down, +Z", placed({0, 10, 0}, turn(90, {1, 0, 0})), {0, 0, 3}, {0, 0.5f}},
        {"looking down, +X", placed({0, 10, 0}, turn(90, {1, 0, 0})), {3, 0, 0}, {0.5f, 0}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 p = ndc(c.camera, c.point);
        for (int axis = 0; axis < 2; ++axis) {
            const float expected = c.expectedNdc[axis];
            if (std::abs(expected) == 0.5f)
                EXPECT_GT(p[axis] * expected, 0.01f) << "axis " << axis;
            else
                EXPECT_NEAR(p[axis], expected, 1e-4f) << "axis " << axis;
        }
        EXPECT_GT(p.z, -1.0f);
        EXPECT_LT(p.z, 1.0f);
    }
}

TEST(Camera, DepthRunsFromNearToFarAndBehindIsCut) {
    Camera camera;
    camera.nearPlane = 0.5f;
    camera.farPlane = 200.0f;
    EXPECT_NEAR(ndc(camera, {0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ndc(camera, {0, 0, 200.0f}).z, 1.0f, 1e-4f);
    EXPECT_LT(ndc(camera, {0, 0, 10}).z, ndc(camera, {0, 0, 20}).z);
    EXPECT_LT(clip(camera, {0, 0, -5}).w, 0.0f); // behind the camera
}

TEST(Camera, AspectWidensTheViewNotItsHeight) {
    const Camera camera;
    const glm::vec3 wide = ndc(camera, {3, 3, 10}, 2.0f);
    const glm::vec3 square = ndc(camera, {3, 3, 10}, 1.0f);
    EXPECT_NEAR(wide.y, square.y, 1e-5f);
    EXPECT_NEAR(wide.x, square.x / 2.0f, 1e-5f);
}

} // namespace
} // namespace render
