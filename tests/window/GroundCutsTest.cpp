// The ground is not drawn where boxes hide it from the eye. Along real drives
// that must change nothing on screen: each frame drawn with the cuts and
// again with the whole ground gives the same pixels, bar ties of depth where
// a wall stands on the ground.
#include "WindowFixture.h"

#include "render/SceneRenderer.h"
#include "render/Screenshot.h"
#include "view/Daylight.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace window_test {
namespace {

class GroundCuts : public WindowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GroundCuts, LeaveEveryFrameOfADriveAsTheWholeGroundDrawsIt) {
    open(false);
    if (!game_) return;
    const int level = GetParam();
    const std::filesystem::path cut = folder_.path() / "cut.png", whole = folder_.path() / "whole.png";
    render::SceneRenderer& scene = game_->view().scene();
    int frames = 0, looks = 0;
    // Every 1.5 s of the drive, the frame drawn both ways.
    session_->setFrameObserver([&] {
        game_->drawScriptedFrame();
        if (++frames % 90 != 0) return;
        ++looks;
        game_->screenshot(cut);
        scene.setGroundCuts(false);
        game_->screenshot(whole);
        scene.setGroundCuts(true);
        const render::PngImage a = render::readPng(cut), b = render::readPng(whole);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        const auto close = [](glm::u8vec4 p, glm::u8vec4 q, int tolerance) {
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - int(q[c])) > tolerance) return false;
            return true;
        };
        // Where a wall, a post or a barrier stands on the ground the two are
        // at one depth, and the ground drawn in other triangles may win or
        // lose such a tie: a few edges move by a pixel. A gap between the
        // ground's pieces would instead show the sky's colour, which the
        // frame is cleared to, where the whole ground is something else.
        const glm::u8vec4 sky(glm::round(view::daylight().skyColour * 255.0f), 255);
        int moved = 0, gaps = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                if (close(a.at(x, y), b.at(x, y), 2)) continue;
                ++moved;
                gaps += close(a.at(x, y), sky, 8) && !close(b.at(x, y), sky, 8) ? 1 : 0;
            }
        EXPECT_EQ(gaps, 0) << "level " << level << " at frame " << frames;
        EXPECT_LE(moved, 600) << "level " << level << " at frame " << frames;
    });
    run("store car1 1\nstore startpanel 1\nstore LevelCompleted 29\nstatic MainMenu.CurrentLevel " +
        std::to_string(level) + "\nstart 2\nwait 0.5\ndrive autopilot\nwait 9\n");
    EXPECT_GE(looks, 5);
}

INSTANTIATE_TEST_SUITE_P(Levels, GroundCuts, ::testing::Values(2, 5, 12, 20, 30));

} // namespace
} // namespace window_test
