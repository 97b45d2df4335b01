// Barriers and walls read as such against the road in the game's own light:
// every face of one, whichever way it turns from the sun, differs from the
// sunlit asphalt by at least 40 of 255 in luminance, as drawn.
#include "GlTestContext.h"

#include "render/SceneRenderer.h"
#include "view/Daylight.h"
#include "view/WorldPalette.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <optional>

namespace render {
namespace {

namespace palette = view::world_palette;

double luminance(glm::u8vec4 p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }

class WallContrast : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_GL(gl_);
        scene_.emplace();
    }
    // The middle pixel of a 2 m box of `colour` seen from 5 m along `normal`:
    // the face that looks that way.
    glm::u8vec4 face(glm::vec4 colour, glm::vec3 normal) {
        Camera camera;
        camera.position = 5.0f * normal;
        camera.rotation =
            glm::quatLookAtLH(-normal, std::abs(normal.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        scene_->begin(camera, gl_.size(), view::daylight());
        scene_->drawShape(Shape::Box, glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)), colour);
        scene_->end();
        return gl_.grab().at(128, 128);
    }
    test::GlTestContext gl_;
    std::optional<SceneRenderer> scene_;
};

TEST_F(WallContrast, EveryFaceOfABarrierOrWallStandsApartFromTheRoad) {
    const double road = luminance(face(palette::kAsphalt, {0, 1, 0}));
    for (const auto& [name, colour] : {std::pair{"wall", palette::kWall}, std::pair{"barrier", palette::kBarrier}})
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const float a = glm::radians(static_cast<float>(degrees));
            const glm::u8vec4 p = face(colour, {std::sin(a), 0.0f, std::cos(a)});
            EXPECT_GE(std::abs(luminance(p) - road), 40.0)
                << name << " face turned " << degrees << " degrees: " << ::testing::PrintToString(p) << ", road "
                << road;
        }
}

} // namespace
} // namespace render
