// The menus without a mouse: every screen of both scenes reached and left by
// real key events alone, a first level started from a fresh store by keys
// alone and by a virtual gamepad alone, and fullscreen by F11 and Alt+Enter.
#include "PlayerWindow.h"

#include "gameplay/Autopilot.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <array>
#include <functional>
#include <optional>
#include <set>

namespace window_test {
namespace {

class MenuKeys : public PlayerWindow {
public:
    std::string focusedName() {
        const engine::Button* b = game_->focused();
        return b ? b->gameObject().name() : "";
    }
    // As a player who knows the way: the shortest run of arrows to the
    // button (found on a copy of the focus), then those keys pressed.
    bool keyTo(std::string_view name) {
        const engine::UiLayout here = layout();
        // Left and Right press the vehicle panel's arrows: there only Up and Down step.
        const bool vehiclePanel = reachable("CarForwordButton") || reachable("CarBackWordButton");
        struct Way {
            view::MenuFocus focus;
            std::vector<SDL_Scancode> keys;
        };
        const std::array<std::pair<view::FocusMove, SDL_Scancode>, 4> arrows{
            {{view::FocusMove::Up, SDL_SCANCODE_UP},
             {view::FocusMove::Down, SDL_SCANCODE_DOWN},
             {view::FocusMove::Left, SDL_SCANCODE_LEFT},
             {view::FocusMove::Right, SDL_SCANCODE_RIGHT}}};
        std::vector<Way> frontier{{game_->focus(), {}}};
        std::set<const engine::Button*> seen;
        std::optional<std::vector<SDL_Scancode>> found;
        while (!frontier.empty() && !found) {
            std::vector<Way> next;
            for (Way& way : frontier) {
                const engine::Button* at = way.focus.current(runtime(), here);
                if (!at || !seen.insert(at).second) continue;
                if (at->gameObject().name() == name) {
                    found = way.keys;
                    break;
                }
                for (const auto& [move, code] : arrows) {
                    if (vehiclePanel && (move == view::FocusMove::Left || move == view::FocusMove::Right)) continue;
                    Way on = way;
                    on.focus.move(runtime(), here, move);
                    on.keys.push_back(code);
                    next.push_back(std::move(on));
                }
            }
            frontier = std::move(next);
        }
        if (!found) return false;
        for (const SDL_Scancode code : *found) key(code);
        return focusedName() == name;
    }
    // A full-screen ad closed by Escape as soon as it may be.
    void closeAdsByKeys(double seconds = 3.0) {
        for (int frame = 0; frame < framesIn(seconds); ++frame) {
            const auto ad = session_->adNetworks().screen().fullScreen();
            if (ad && ad->secondsLeft <= 0.0) key(SDL_SCANCODE_ESCAPE);
            game_->step();
        }
    }

public:
    // The level driven by the autopilot, its ads closed by keys, until `panel` is up.
    void driveUntil(gameplay::Autopilot::Mode mode, std::string_view panel) {
        auto* controls = runtime().findObjectOfType<vehicle::VehicleControls>();
        ASSERT_NE(controls, nullptr);
        const engine::Ref<vehicle::VehicleControls> held(*controls);
        gameplay::Autopilot pilot(
            runtime(),
            session_->content().levels[static_cast<std::size_t>(core::crossScene(runtime()).CurrentLevel - 1)],
            *controls, mode);
        ASSERT_TRUE(stepUntil(
            [&] {
                if (const auto ad = session_->adNetworks().screen().fullScreen())
                    if (ad->secondsLeft <= 0.0) key(SDL_SCANCODE_ESCAPE);
                if (held && !pilot.touchedBarrier() && !named(panel).activeInHierarchy()) pilot.drive();
                return named(panel).activeInHierarchy() && game_->focused();
            },
            40.0))
            << panel << " never came up";
    }

    bool shown(std::string_view name) { return named(name).activeInHierarchy(); }
    void openMenu() {
        open(true, {}, engine::Platform::Desktop);
        if (!game_) return;
        session_->start(1);
        ASSERT_TRUE(stepUntil([&] { return reachable("PlayButton"); }, 10.0));
        stepFor(1.0); // the ads load
    }
};

struct ScreenByKeys {
    const char* name;
    int scene; // 1 the menu, else the level started, then driven to the screen
    std::function<void(MenuKeys&)> reach;
    const char* shownPanel; // up once reached
    const char* focusAt;    // where the focus starts on it
    std::function<void(MenuKeys&)> leave;
    const char* reachableAfter; // in reach once left
};

class ScreensByKeys : public MenuKeys, public ::testing::WithParamInterface<ScreenByKeys> {};

TEST_P(ScreensByKeys, ReachedAndLeftByKeysAlone) {
    const ScreenByKeys& screen = GetParam();
    if (screen.scene == 1) {
        openMenu();
    } else {
        open(true, {}, engine::Platform::Desktop);
        if (game_) startLevel(screen.scene);
    }
    if (!game_ || HasFatalFailure()) return;
    screen.reach(*this);
    ASSERT_TRUE(shown(screen.shownPanel)) << screen.name << " not reached";
    EXPECT_EQ(focusedName(), screen.focusAt);
    screen.leave(*this);
    EXPECT_TRUE(stepUntil([&] { return reachable(screen.reachableAfter); }, 15.0))
        << screen.name << " left, but " << screen.reachableAfter << " is not in reach";
}

void enter(MenuKeys& t) { t.key(SDL_SCANCODE_RETURN); }
void escape(MenuKeys& t) { t.key(SDL_SCANCODE_ESCAPE); }
std::function<void(MenuKeys&)> focusAndEnter(std::string name) {
    return [name](MenuKeys& t) {
        ASSERT_TRUE(t.keyTo(name)) << "the keys never reach " << name;
        enter(t);
    };
}
std::function<void(MenuKeys&)> then(std::function<void(MenuKeys&)> a, std::function<void(MenuKeys&)> b) {
    return [a, b](MenuKeys& t) {
        a(t);
        b(t);
    };
}
void closeAds(MenuKeys& t) { t.closeAdsByKeys(); }

// Drives the level with the autopilot (the drive is not a menu), ads closed by keys.
std::function<void(MenuKeys&)> driveTo(gameplay::Autopilot::Mode mode, const char* panel) {
    return [mode, panel](MenuKeys& t) { t.driveUntil(mode, panel); };
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensByKeys,
    ::testing::Values(
        ScreenByKeys{"settings", 1, then(focusAndEnter("SettingButton"), closeAds), "SettingPanel", "SettingBackButton",
                     escape, "PlayButton"},
        ScreenByKeys{"exit_question", 1, then(focusAndEnter("ExitButton"), closeAds), "ExitPanel", "noButton", enter,
                     "ExitButton"},
        ScreenByKeys{"cash_rewards", 1, focusAndEnter("FreeRewardsButton"), "rewardedPannel", "ClossRewardPannelButton",
                     enter, "FreeRewardsButton"},
        ScreenByKeys{"vehicles", 1, enter, "CarsSelection", "selectCar", escape, "PlayButton"},
        ScreenByKeys{"levels", 1, then(enter, enter), "LevelsSelection", "LevelButton[0]", escape, "selectCar"},
        ScreenByKeys{"paused", 3, then(escape, closeAds), "PausePanel", "resumeBtn", enter, "pauseBtn"},
        ScreenByKeys{"paused_home", 3, then(escape, closeAds), "PausePanel", "resumeBtn", focusAndEnter("pauseHomeBtn"),
                     "PlayButton"},
        ScreenByKeys{"failed", 3, driveTo(gameplay::Autopilot::Mode::Crash, "FailedPanel"), "FailedPanel",
                     "failedRetryBtn", focusAndEnter("failedLevelListBtn"), "LevelButton[0]"},
        ScreenByKeys{"gift_offer", 3, driveTo(gameplay::Autopilot::Mode::FollowPath, "rewardPannel"), "rewardPannel",
                     "closeRewardBtn", enter, "pauseBtn"},
        ScreenByKeys{"complete", 2, then(driveTo(gameplay::Autopilot::Mode::FollowPath, "CompletePanel"), closeAds),
                     "CompletePanel", "nextLevelBtn", enter, "pauseBtn"}),
    [](const ::testing::TestParamInfo<ScreenByKeys>& s) { return std::string(s.param.name); });

// From a fresh store to a car driving on level 1: Enter on PLAY, Right to
// look at the next vehicle and Left back, Enter on Select, Enter on the
// level the focus starts on, Enter on the tutorial's OK, then Up drives.
TEST_F(MenuKeys, AFirstLevelByKeysAlone) {
    openMenu();
    if (!game_) return;
    key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(shown("CarsSelection"));
    EXPECT_EQ(focusedName(), "selectCar");
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(core::crossScene(runtime()).CarIndex, 1) << "Right shows the next vehicle";
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(core::crossScene(runtime()).CarIndex, 0);
    // Select shows again with the next game frame, and the focus goes back to it.
    ASSERT_TRUE(stepUntil([&] { return focusedName() == "selectCar"; }, 2.0)) << focusedName();
    key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(shown("LevelsSelection"));
    ASSERT_EQ(focusedName(), "LevelButton[0]") << "the first level is the one open";
    key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(stepUntil([&] { return reachable("okButton"); }, 15.0)) << "level 1's tutorial never came up";
    EXPECT_EQ(core::crossScene(runtime()).CurrentLevel, 1);
    key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(shown("tutorialPanel"));
    EXPECT_EQ(game_->focused(), nullptr) << "while driving the arrows steer, nothing is focused";
    pushKey(window(), SDL_SCANCODE_UP, true);
    stepFor(1.0);
    pushKey(window(), SDL_SCANCODE_UP, false);
    game_->step();
    const auto* car = runtime().findObjectOfType<vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_GT(car->speed(), 1.0f);
}

// The same by a virtual gamepad alone: A presses, the D-pad and the stick
// step, B goes back.
TEST_F(MenuKeys, AFirstLevelByAGamepadAlone) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    openMenu();
    if (!game_) return;
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    const auto tap = [&](SDL_GameControllerButton b) { pad.tap(b, [&] { game_->step(); }); };
    game_->step(); // the pad is found
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focusedName(), "promoGame3Button") << "the D-pad steps to the tile under PLAY";
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(focusedName(), "PlayButton");
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(shown("CarsSelection"));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000); // the stick pushed right, held
    stepFor(0.3);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    game_->step();
    EXPECT_EQ(core::crossScene(runtime()).CarIndex, 1) << "one push of the stick is one step";
    tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(core::crossScene(runtime()).CarIndex, 0);
    // Select shows again with the next game frame, and the focus goes back to it.
    ASSERT_TRUE(stepUntil([&] { return focusedName() == "selectCar"; }, 2.0)) << focusedName();
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(shown("LevelsSelection"));
    tap(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(shown("CarsSelection")) << "B went back to the vehicles";
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(focusedName(), "LevelButton[0]");
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(stepUntil([&] { return reachable("okButton"); }, 15.0)) << "level 1's tutorial never came up";
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(shown("tutorialPanel"));
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    stepFor(1.0);
    const auto* car = runtime().findObjectOfType<vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_GT(car->speed(), 1.0f);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    game_->step();
}

// F11 and Alt+Enter each turn fullscreen on and off, and the buttons are laid
// out for the new size at once: a click where PLAY now is presses it.
TEST_F(MenuKeys, FullscreenByF11AndAltEnter) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    SDL_SetWindowSize(window(), 640, 360);
    session_->start(1);
    ASSERT_TRUE(stepUntil([&] { return reachable("PlayButton"); }, 10.0));
    const auto settle = [&](bool fullscreen) {
        return stepUntil(
            [&] {
                return game_->window().fullscreen() == fullscreen &&
                       (game_->window().drawableSize().x > 640) == fullscreen;
            },
            3.0);
    };
    ASSERT_TRUE(settle(false));
    key(SDL_SCANCODE_F11);
    EXPECT_TRUE(settle(true)) << "F11 turns fullscreen on";
    key(SDL_SCANCODE_F11);
    EXPECT_TRUE(settle(false)) << "and off";
    SDL_Event e{};
    for (const bool down : {true, false}) {
        e = {};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window());
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.mod = KMOD_LALT;
        SDL_PushEvent(&e);
        game_->step();
    }
    EXPECT_TRUE(settle(true)) << "Alt+Enter turns fullscreen on";
    EXPECT_FALSE(shown("CarsSelection")) << "Alt+Enter is not Enter";
    const engine::UiLayout now(glm::vec2(game_->window().drawableSize()));
    click(now.rectOf(named("PlayButton")).centre());
    EXPECT_TRUE(shown("CarsSelection")) << "PLAY pressed where it is drawn now";
}

} // namespace
} // namespace window_test
