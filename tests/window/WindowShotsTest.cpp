// What the window shows: each screen drawn by the game itself, checked for
// what must be on it (the panel's own colour in its place, the level
// number's text), and a press that travels the real window's event path.
#include "WindowFixture.h"

#include "adnet/SandboxAdNetworks.h"
#include "ads/AdsManager.h"
#include "engine/UiLayout.h"
#include "render/Screenshot.h"
#include "scenes/UiPalette.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <set>

namespace window_test {
namespace {

namespace palette = scenes::palette;

bool near(glm::u8vec4 pixel, glm::vec4 colour, int tolerance = 24) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(pixel[c]) - static_cast<int>(std::lround(colour[c] * 255.0f))) > tolerance)
            return false;
    return true;
}

// The share of the rect's pixels within tolerance of `colour`.
double shareOf(const render::PngImage& image, const engine::ScreenRect& rect, glm::vec4 colour) {
    long hits = 0, all = 0;
    for (int y = static_cast<int>(rect.min.y) + 2; y < static_cast<int>(rect.max.y) - 2; ++y)
        for (int x = static_cast<int>(rect.min.x) + 2; x < static_cast<int>(rect.max.x) - 2; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            ++all;
            hits += near(image.at(x, y), colour) ? 1 : 0;
        }
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

std::size_t distinctColours(const render::PngImage& image) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const glm::u8vec4 p = image.at(x, y);
            seen.insert((std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b);
        }
    return seen.size();
}

struct Screen {
    const char* name;
    const char* script;
    const char* object; // whose rect must show...
    glm::vec4 colour;   // ...this fill of its own
    double share;       // on at least this share of its pixels
};

class WindowShots : public WindowFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(WindowShots, ShowsThePanelInItsPlace) {
    const Screen& screen = GetParam();
    open(false);
    if (!game_) return;
    // The full-screen ad waits for its viewer, as it does in the window.
    session_->adNetworks().screen().setInteractive(true);
    run(screen.script);
    const std::filesystem::path file = folder_.path() / (std::string(screen.name) + ".png");
    game_->screenshot(file);
    const render::PngImage image = render::readPng(file);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(distinctColours(image), 40u) << "a blank or flat screen";

    const engine::UiLayout layout(engine::Vec2{1280.0f, 720.0f});
    std::optional<engine::ScreenRect> place;
    layout.visit(runtime(), [&](const engine::GameObject& o, const engine::UiRect& ui, const engine::ScreenRect& r) {
        if (o.name() == screen.object && ui.fill == screen.colour) place = r;
    });
    ASSERT_TRUE(place) << screen.object << " carries no fill of that colour, or is not on screen";
    EXPECT_GE(shareOf(image, *place, screen.colour), screen.share) << screen.object << " in " << file;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowShots,
    ::testing::Values(Screen{"menu", "start 1\nwait 1\n", "PlayButton", palette::kButtonAccent, 0.5},
                      Screen{"vehicles", "start 1\nwait 0.5\ncall MainMenu.Play\nwait 1\n", "selectCar",
                             palette::kButtonAccent, 0.5},
                      Screen{"complete",
                             "store car2 1\nstore startpanel 1\nstatic MainMenu.CurrentLevel 2\nstart 2\nwait 0.5\n"
                             "drive autopilot\nwait 4\nexpect active CompletePanel\n",
                             "CompletePanel", palette::kCompleteCard, 0.3}),
    [](const ::testing::TestParamInfo<Screen>& shot) { return std::string(shot.param.name); });

TEST_F(WindowShots, LevelStartShowsTheWorldAndTheLevelNumber) {
    open(false);
    if (!game_) return;
    run("store startpanel 1\nstatic MainMenu.CurrentLevel 7\nstart 2\nwait 1\n");
    const std::filesystem::path file = folder_.path() / "level.png";
    game_->screenshot(file);
    const render::PngImage image = render::readPng(file);
    EXPECT_GT(distinctColours(image), 40u);
    const engine::UiLayout layout(engine::Vec2{1280.0f, 720.0f});
    engine::GameObject& missions = named("missions");
    ASSERT_TRUE(missions.activeInHierarchy());
    const engine::ScreenRect rect = layout.rectOf(missions);
    const engine::UiRect& ui = *missions.getComponent<engine::UiRect>();
    // The level number's text: ink of the text's own colour inside its plate.
    const double ink = shareOf(image, rect, ui.textColour);
    EXPECT_GT(ink, 0.004) << "no text in the level number's place";
    EXPECT_LT(ink, 0.6) << "the level number's place is flat";
}

TEST_F(WindowShots, FullScreenAdCoversTheScreenWithItsCountdown) {
    open(false);
    if (!game_) return;
    session_->adNetworks().screen().setInteractive(true);
    run("start 1\nwait 2\ncall MainMenu.rewardedVideo\nwait 1.5\n");
    const auto ad = session_->adNetworks().screen().fullScreen();
    ASSERT_TRUE(ad) << "no full-screen ad up";
    const std::filesystem::path file = folder_.path() / "ad.png";
    game_->screenshot(file);
    const render::PngImage image = render::readPng(file);
    // The test ad's card in the middle of the screen, over a dark backdrop.
    const engine::ScreenRect middle{{440.0f, 240.0f}, {840.0f, 480.0f}};
    EXPECT_GT(shareOf(image, middle, {0.93f, 0.55f, 0.12f, 1.0f}), 0.5);
    // The backdrop is opaque: nothing of the menu or its world is drawn under it.
    EXPECT_GT(shareOf(image, {{0.0f, 0.0f}, {200.0f, 720.0f}}, {0.05f, 0.06f, 0.09f, 1.0f}), 0.999);
    EXPECT_GT(shareOf(image, {{0.0f, 580.0f}, {1280.0f, 720.0f}}, {0.05f, 0.06f, 0.09f, 1.0f}), 0.999);
}

// A real mouse click, pushed as SDL events, presses PLAY through the window's
// own event path: no `call`, no scenario.
TEST_F(WindowShots, MouseClickPressesAButton) {
    open(true);
    if (!game_) return;
    session_->start(1);
    for (int i = 0; i < 30; ++i) game_->step();
    engine::GameObject& play = named("PlayButton");
    ASSERT_TRUE(play.activeInHierarchy());
    const engine::Vec2 at = engine::UiLayout(engine::Vec2{1280.0f, 720.0f}).rectOf(play).centre();

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(game_->window().handle());
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(game_->window().handle());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
    game_->step();
    EXPECT_FALSE(named("CarsSelection").activeSelf()) << "a press counts when it ends";
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    game_->step();
    EXPECT_TRUE(named("CarsSelection").activeSelf());
    EXPECT_FALSE(named("MenuPanel").activeSelf());
}

// A press inside a shown banner is the banner's, as a banner view on top of
// the game takes the tap: a button laid under it on purpose stays unpressed
// until the banner goes.
TEST_F(WindowShots, APressInAShownBannerGoesToTheBanner) {
    open(true);
    if (!game_) return;
    session_->start(1);
    for (int i = 0; i < 30; ++i) game_->step();
    engine::GameObject& play = named("PlayButton");
    engine::UiRect& place = *play.getComponent<engine::UiRect>();
    place.anchor = place.pivot = {0.0f, 1.0f}; // into the medium rectangle's corner
    place.offset = {20.0f, -20.0f};
    place.size = {200.0f, 100.0f};
    const engine::Vec2 at = engine::UiLayout(engine::Vec2{1280.0f, 720.0f}).rectOf(play).centre();
    auto click = [&] {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(game_->window().handle());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
        game_->step();
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        game_->step();
    };
    ads::AdsManager* manager = ads::AdsManager::instance(runtime()).get();
    ASSERT_NE(manager, nullptr);
    manager->ShowLargeAdmobBanner();
    ASSERT_FALSE(session_->adNetworks().screen().banners().empty()) << "no banner up";
    click();
    EXPECT_FALSE(named("CarsSelection").activeSelf()) << "the press went through the banner";
    manager->HideLargeAdmobBanner();
    click();
    EXPECT_TRUE(named("CarsSelection").activeSelf());
}

} // namespace
} // namespace window_test
