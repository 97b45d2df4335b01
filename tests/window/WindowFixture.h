#pragma once
// The game in a real window, in this process: a session on a fresh store,
// the window front end over it (one game frame a step, whatever the clock),
// a scenario script run through it.
#include "app/DataFolder.h"
#include "app/GameSession.h"
#include "app/WindowGame.h"
#include "platform/NoDisplay.h"
#include "scenario/RunContext.h"
#include "scenario/Runner.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace window_test {

class WindowFixture : public ::testing::Test {
protected:
    // Skips the test when this machine can make no window at all.
    void open(bool interactive, std::vector<app::ScreenshotRequest> shots = {},
              engine::Platform platform = engine::Platform::Android,
              std::shared_ptr<platform::DesktopHandOff> desktop = nullptr) {
        session_ = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, folder_.path(), platform});
        try {
            platform::WindowOptions options;
            options.size = {1280, 720};
            options.vsync = false;
            game_ = std::make_unique<app::WindowGame>(
                *session_, options,
                app::WindowGameOptions{DRIVE_FONT_FILE, std::move(shots), interactive, std::move(desktop),
                                       /*oneFramePerStep=*/true});
        } catch (const platform::NoDisplay& e) {
            GTEST_SKIP() << "no window can be made here: " << e.what();
        }
        session_->setFrameObserver([this] {
            if (!game_->drawScriptedFrame()) throw scenario::CommandFailure(3, "the window was closed");
        });
    }

    // Runs a script; the test fails with the runner's messages unless it passes.
    void run(std::string_view script) {
        std::ostringstream out, err;
        const int status = scenario::runScenarioText(script, "window.scenario", *session_, {}, out, err);
        ASSERT_EQ(status, 0) << err.str() << out.str();
    }

    engine::Runtime& runtime() { return session_->runtime(); }
    engine::GameObject& named(std::string_view name) {
        const auto found = runtime().findAllNamed(name);
        if (found.size() != 1) throw std::logic_error("expected one object named " + std::string(name));
        return *found.front();
    }

    app::TemporaryFolder folder_;
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<app::WindowGame> game_;
};

} // namespace window_test
