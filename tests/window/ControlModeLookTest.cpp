// The settings panel rings the control mode that is on now: the stored one,
// the buttons before any is stored; nothing while the panel is closed.
#include "app/GameSession.h"
#include "scenario/Runner.h"
#include "view/ControlModeLook.h"

#include <gtest/gtest.h>
#include <sstream>

namespace window_test {
namespace {

std::string chosenWith(const std::string& setup) {
    app::GameSession session({DRIVE_ASSET_DIR, std::nullopt, engine::Platform::Desktop});
    std::ostringstream out, err;
    if (scenario::runScenarioText(setup, "mode.scenario", session, {}, out, err) != 0)
        return "run failed: " + err.str();
    const engine::Button* chosen = view::chosenControlModeButton(session.runtime(), session.drawn());
    return chosen ? chosen->gameObject().name() : "";
}

TEST(ControlModeLook, TheSettingsPanelShowsTheModeThatIsOn) {
    const std::string settings = "start 1\nwait 1\ncall MainMenu.Setting\nwait 3\n";
    EXPECT_EQ(chosenWith(settings), "ArrowControlsButton");
    EXPECT_EQ(chosenWith("store Controller 2\n" + settings), "TiltControlsButton");
    EXPECT_EQ(chosenWith("store Controller 3\n" + settings), "SteeringControlsButton");
    EXPECT_EQ(chosenWith("store Controller 1\n" + settings + "call MainMenu.str\n"), "SteeringControlsButton")
        << "a press changes the ring at once";
    EXPECT_EQ(chosenWith("store Controller 7\n" + settings), "") << "a stored value no level applies";
    EXPECT_EQ(chosenWith("store Controller 2\nstart 1\nwait 1\n"), "") << "the panel closed";
}

} // namespace
} // namespace window_test
