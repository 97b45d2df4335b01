// The desktop's Escape and Enter as the buttons a player would press, screen
// by screen: what each key reaches, worked out from what is on screen.
#include "app/GameSession.h"
#include "engine/UiLayout.h"
#include "scenario/Runner.h"
#include "view/KeyShortcuts.h"

#include <gtest/gtest.h>
#include <sstream>

namespace window_test {
namespace {

// Each row pairs a scenario script that brings a new session to one screen with the names of the
// buttons Escape and Enter should find there. The test runs the script, then asks
// view::shortcutButton for both from the same state; it compares names and presses neither.
struct ScreenKeys {
    const char* name;
    // Runs after a "platform desktop" line the test puts in front, so rows leave that out.
    std::string script;
    const char* back; // "" when Escape presses nothing
    const char* main; // "" when Enter presses nothing
};

// Shared start of the level 3 rows. It ends in a newline so that a row can append further
// commands, and needs wrapping in std::string first, as two char pointers cannot be added.
const char* const kLevel = "store car1 1\nstore startpanel 1\nstatic MainMenu.CurrentLevel 3\nstart 2\nwait 1\n";

class KeyShortcuts : public ::testing::TestWithParam<ScreenKeys> {};

// No button gives "", which is how a row says that a key presses nothing. Returning std::string
// also makes EXPECT_EQ compare text, not pointers.
std::string nameOf(const engine::Button* button) { return button ? button->gameObject().name() : ""; }

TEST_P(KeyShortcuts, PressTheScreensOwnButton) {
    const ScreenKeys& screen = GetParam();
    app::GameSession session({DRIVE_ASSET_DIR, std::nullopt, engine::Platform::Desktop});
    std::ostringstream out, err;
    const std::string script = "platform desktop\n" + screen.script;
    // A script that fails may stop on another screen, so the row ends here and prints both
    // streams.
    ASSERT_EQ(scenario::runScenarioText(script, "keys.scenario", session, {}, out, err), 0) << err.str() << out.str();
    const engine::UiLayout layout(engine::Vec2{1280.0f, 720.0f});
    EXPECT_EQ(nameOf(view::shortcutButton(session.runtime(), layout, view::Shortcut::Back)), screen.back);
    EXPECT_EQ(nameOf(view::shortcutButton(session.runtime(), layout, view::Shortcut::Main)), screen.main);
}

// Waits are part of a row's meaning: exit_question and loading_cover make the same call, but after
// 0.5 neither key finds a button, while after 3 Escape finds noButton. Row names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, KeyShortcuts,
    ::testing::Values(
        ScreenKeys{"main_menu", "start 1\nwait 1\n", "", "PlayButton"},
        ScreenKeys{"vehicles", "start 1\nwait 1\ncall MainMenu.Play\nwait 0.5\n", "CarsBackButton", "selectCar"},
        ScreenKeys{"levels", "start 1\nwait 1\ncall MainMenu.Play\ncall MainMenu.SelectCars\nwait 0.5\n",
                   "LevelsBackButton", ""},
        ScreenKeys{"settings", "start 1\nwait 1\ncall MainMenu.Setting\nwait 3\n", "SettingBackButton", ""},
        ScreenKeys{"exit_question", "start 1\nwait 1\ncall MainMenu.exitBtn\nwait 3\n", "noButton", ""},
        ScreenKeys{"loading_cover", "start 1\nwait 1\ncall MainMenu.exitBtn\nwait 0.5\n", "", ""},
        ScreenKeys{"tutorial", "store car1 1\nstatic MainMenu.CurrentLevel 1\nstart 2\nwait 1\n", "okButton",
                   "okButton"},
        ScreenKeys{"driving", kLevel, "pauseBtn", ""},
        ScreenKeys{"paused", std::string(kLevel) + "call GameManager.Pause\nframes 2\n", "resumeBtn", "resumeBtn"},
        ScreenKeys{"failed", std::string(kLevel) + "drive crash\nwait 4\n", "", "failedRetryBtn"},
        ScreenKeys{"complete",
                   "store car2 1\nstore startpanel 1\nstatic MainMenu.CurrentLevel 2\nstart 2\nwait 0.5\n"
                   "drive autopilot\nwait 4\n",
                   "", "nextLevelBtn"},
        ScreenKeys{"gift_offered_on_the_road", std::string(kLevel) + "drive 1 0 2.5\n", "closeRewardBtn", ""}),
    [](const ::testing::TestParamInfo<ScreenKeys>& keys) { return std::string(keys.param.name); });

} // namespace
} // namespace window_test
