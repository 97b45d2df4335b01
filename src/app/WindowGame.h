#pragma once
// The game in a window: the device's events into the engine's input, presses
// on the interface and the ads, the driving controls, the engine's frames at
// 60 per second of game time, a drawing at the display's rate, the sound, the
// application's background and foreground states, and screenshots.
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/DesktopHandOff.h"
#include "platform/EventPump.h"
#include "platform/Gamepads.h"
#include "platform/SdlAudio.h"
#include "platform/SdlSubsystems.h"
#include "platform/TiltSensor.h"
#include "platform/Window.h"
#include "view/GameView.h"
#include "view/KeyShortcuts.h"
#include "view/MenuFocus.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>

namespace app {

struct WindowGameOptions {
    std::filesystem::path fontFile;
    std::vector<ScreenshotRequest> screenshots;
    // Off while a script plays: then only the script drives the game, and
    // the device stays the recording one.
    bool interactive = true;
    // Where addresses and shared text go; none: the desktop's, through SDL.
    std::shared_ptr<platform::DesktopHandOff> desktop;
    // Each step one game frame, as on a 60 Hz display, whatever the clock
    // says: tests step the game by frames, not by the time they take.
    bool oneFramePerStep = false;
};

class WindowGame {
public:
    // Throws platform::NoDisplay when no window can be made.
    WindowGame(GameSession& session, const platform::WindowOptions& window, WindowGameOptions options);
    ~WindowGame();

    // Plays until the window is closed or the game quits. Returns the exit status.
    int play();
    // One frame the way `play` runs it: events, presses, the frame, the drawing.
    // Returns false once the player has closed the window or the game has
    // asked to quit (after the frame that asked, its writes committed). While
    // the window has no focus no game frame runs.
    bool step();
    // After a frame a script ran: the drawing, and whether the window is still open.
    bool drawScriptedFrame();
    // Draws what is on screen now and writes it as a PNG file.
    void screenshot(const std::filesystem::path& file);
    // The screenshots not taken yet (a run that ended before their time).
    const std::deque<ScreenshotRequest>& pendingScreenshots() const { return screenshots_; }

    platform::Window& window() { return *window_; }
    view::GameView& view() { return *view_; }
    // The phone's background: minimised, or the page hidden.
    bool inBackground() const { return background_; }
    // No game frame runs: in the background, or the window without the focus.
    bool standsStill() const { return background_ || !windowFocused_; }
    // Where Enter or a gamepad's A presses now, as drawn; none while driving.
    const engine::Button* focused() { return look().focused; }
    const view::MenuFocus& focus() const { return focus_; }

private:
    struct Press {
        engine::Ref<engine::Button> button;
        bool ads = false; // began while an ad or the consent form held the screen
        bool ui = false;  // began on a panel's background, over whatever is below
    };

    // Drawing-buffer pixels per window pixel (a page's device-pixel ratio), and the
    // layout and places of the window as it is now: compact on a phone's screen.
    float pixelRatio() const;
    engine::UiLayout layout() const;
    view::AdsGeometry adsGeometry() const;
    void routePointers(bool adsCapture);
    void pressShortcuts(const platform::PumpResult& events);
    void pressShortcut(view::Shortcut shortcut);
    // Enter or A: the focused button where the keys step between buttons,
    // else the screen's main one (the tutorial's OK while driving).
    void pressMain();
    void moveFocus(view::FocusMove way);
    // A screen the keys step through: no car driven, or a panel over the drive.
    bool keysOnButtons() const;
    view::UiLook look();
    void usePad(const platform::PadReading& pad);
    bool quitRequested();
    bool fullScreenAdUp();
    // Nothing on screen moves unless the player does something: drawn less often.
    bool atRest() const;
    void onBackground(bool background);
    void onFocus(bool focused);
    void applyStandingStill(); // the sound and held keys follow standsStill()
    void draw(float dt);
    void takeDueScreenshots();
    void updateEngineHum();

    GameSession& session_;
    WindowGameOptions options_;
    std::unique_ptr<platform::SdlSubsystems> sdl_;
    std::unique_ptr<platform::Window> window_;
    platform::EventPump pump_;
    std::unique_ptr<platform::SdlAudio> audio_;
    std::unique_ptr<platform::TiltSensor> tilt_;
    std::unique_ptr<platform::Gamepads> pads_;
    bool padDroveLastFrame_ = false;
    view::MenuFocus focus_;
    bool focusShown_ = false; // on a desktop always; elsewhere once a key or pad has stepped
    std::unique_ptr<view::GameView> view_;
    engine::Input scratchInput_; // what the player presses while an ad holds the screen
    std::map<std::int64_t, Press> presses_;
    std::vector<std::int64_t> claimed_;
    std::deque<ScreenshotRequest> screenshots_;
    std::chrono::steady_clock::time_point lastStep_ = std::chrono::steady_clock::now();
    long framesRun_ = 0;
    int drawingsSinceInput_ = 0;
    double frameDebt_ = 0.0;
    bool background_ = false;
    bool windowFocused_ = true;
};

} // namespace app
