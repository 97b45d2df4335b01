/*
 * Checks that a window comes up with a GL context and sizes that agree, and that SDL's subsystems
 * report what they could not start. Tests that need a display skip themselves when the constructor
 * throws NoDisplay, so a headless machine does not fail them. Driver hints are shared by the whole
 * process, so the tests that force a driver put the hint back for those that follow.
 */
#include "platform/SdlSubsystems.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

platform::WindowOptions small() {
    platform::WindowOptions options;
    options.size = {640, 360};
    options.vsync = false;
    return options;
}

TEST(Window, MakesAContextOfTheRequestedSize) {
    try {
        platform::Window window(small());
        EXPECT_EQ(window.windowSize(), glm::ivec2(640, 360));
        const glm::ivec2 drawable = window.drawableSize();
        EXPECT_GE(drawable.x, 640);
        EXPECT_GE(drawable.y, 360);
        EXPECT_EQ(window.pixelScale(), glm::vec2(drawable) / glm::vec2(640.0f, 360.0f));
        EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
        window.swap();
    } catch (const platform::NoDisplay& e) {
        GTEST_SKIP() << e.what();
    }
}

TEST(Window, VideoIsAvailableWhereAWindowCanBeMade) {
    try {
        const platform::Window window(small());
    } catch (const platform::NoDisplay& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_EQ(platform::SdlSubsystems::videoUnavailableReason(), std::nullopt);
}

TEST(Window, TheDummyDriverHasNoOpenGL) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const std::optional<std::string> why = platform::SdlSubsystems::videoUnavailableReason();
    EXPECT_THROW(platform::Window{small()}, platform::NoDisplay);
    // Reset ahead of the ASSERT, which returns from the test when it fails and would leave the
    // dummy driver forced.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("dummy"), std::string::npos) << *why;
}

TEST(SdlSubsystems, StartsWhatItCanAndSaysWhatItCouldNot) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    {
        const platform::SdlSubsystems sdl(SDL_INIT_EVENTS | SDL_INIT_AUDIO);
        EXPECT_TRUE(sdl.has(SDL_INIT_EVENTS));
        EXPECT_FALSE(sdl.has(SDL_INIT_AUDIO));
        EXPECT_FALSE(sdl.failure().empty());
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // The inner scope has ended, so the object's destructor must have shut down whatever it
    // started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

} // namespace
