// The window as a player meets it on the desktop: real mouse, key and window
// events through the game's own event path, the game stepped as `play` steps
// it, one game frame a step: every wait is in game time, never the clock's.
#include "PlayerWindow.h"
#include "core/CrossSceneState.h"

#include "adnet/SandboxAdNetworks.h"
#include "engine/UiLayout.h"
#include "gameplay/Autopilot.h"
#include "gameplay/GameManager.h"
#include "menu/MainMenu.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"
#include "view/DrivingControls.h"
#include "view/KeyShortcuts.h"

#include <cmath>
#include <functional>

namespace window_test {
namespace {

// Exit, the interstitial closed, "Yes, exit": the window's loop ends by itself.
TEST_F(PlayerWindow, YesExitEndsTheWindow) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    session_->start(1);
    ASSERT_TRUE(stepUntil([&] { return reachable("ExitButton"); }, 10.0));
    stepFor(1.0); // the interstitial loads
    clickOn("ExitButton");
    ASSERT_TRUE(stepUntil([&] { return adOnScreen(); }, 5.0)) << "the exit interstitial never came up";
    click(adCloseButton());
    EXPECT_FALSE(adOnScreen());
    ASSERT_TRUE(stepUntil([&] { return reachable("yesButton"); }, 5.0));
    const glm::vec2 yes = layout().rectOf(named("yesButton")).centre();
    pushMouse(window(), SDL_MOUSEMOTION, yes);
    pushMouse(window(), SDL_MOUSEBUTTONDOWN, yes);
    ASSERT_TRUE(game_->step());
    pushMouse(window(), SDL_MOUSEBUTTONUP, yes);
    bool ended = false;
    for (int frame = 0; !ended && frame < framesIn(5.0); ++frame) ended = !game_->step();
    EXPECT_TRUE(ended) << "the window stayed open after Yes, exit";
}

// Escape through the window: Pause while driving, the pause interstitial
// closed at once, Resume; the car stands still under the pause panel.
TEST_F(PlayerWindow, EscapePausesClosesTheAdAndResumes) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    startLevel(3);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(named("PausePanel").activeSelf());
    EXPECT_EQ(runtime().timeScale(), 0.0f);
    ASSERT_TRUE(stepUntil([&] { return adOnScreen(); }, 5.0)) << "the pause interstitial never came up";
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(adOnScreen()) << "Escape closes an ad that may be closed";
    EXPECT_TRUE(named("PausePanel").activeSelf()) << "the key that closed the ad pressed nothing else";
    EXPECT_EQ(runtime().timeScale(), 0.0f);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(named("PausePanel").activeSelf());
    EXPECT_EQ(runtime().timeScale(), 1.0f);
}

// A rewarded ad keeps its countdown: Escape leaves it up, the close button
// ends it, and the player hears that the reward is lost.
TEST_F(PlayerWindow, ARewardedAdClosedEarlySaysNoReward) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    session_->start(1);
    ASSERT_TRUE(stepUntil([&] { return reachable("rewardedVideoButton"); }, 10.0));
    stepFor(1.0); // the rewarded ad loads
    clickOn("rewardedVideoButton");
    ASSERT_TRUE(stepUntil([&] { return adOnScreen(); }, 5.0));
    const auto ad = session_->adNetworks().screen().fullScreen();
    ASSERT_TRUE(ad->pays);
    EXPECT_GT(ad->secondsLeft, 3.0);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(adOnScreen()) << "Escape does not throw a reward away";
    click(adCloseButton());
    EXPECT_FALSE(adOnScreen());
    EXPECT_EQ(game_->view().notes().current(), std::optional<std::string>(view::AdsOverlay::kClosedEarly));
}

// The consent form holds the screen: Escape leaves it, Enter is its OK.
TEST_F(PlayerWindow, EnterAnswersTheConsentForm) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    session_->adNetworks().script().setConsentRequired(true);
    session_->start(1);
    auto& screen = session_->adNetworks().screen();
    ASSERT_TRUE(stepUntil([&] { return screen.consentForm().has_value(); }, 5.0));
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(screen.consentForm()) << "a question the player must answer";
    EXPECT_FALSE(named("ExitPanel").activeSelf()) << "nothing under the form was pressed";
    key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(screen.consentForm());
}

// Another window takes the focus for 2 s while the car drives: nothing of the
// game moves, and it drives on when the focus comes back.
TEST_F(PlayerWindow, WithoutFocusNoGameFrameRuns) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    startLevel(3);
    pushKey(window(), SDL_SCANCODE_UP, true);
    stepFor(0.5);
    const auto* car = runtime().findObjectOfType<vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    ASSERT_GT(car->speed(), 0.5f) << "the car should be driving";

    pushWindowEvent(window(), SDL_WINDOWEVENT_FOCUS_LOST);
    game_->step();
    ASSERT_TRUE(game_->standsStill());
    EXPECT_FALSE(game_->inBackground()) << "another window is not the phone's background";
    const engine::Vec3 where = car->transform().position();
    const double time = runtime().time().time;
    const std::size_t pending = runtime().invoker().size();
    const std::uint64_t frames = runtime().time().frameCount;
    stepFor(2.0);
    EXPECT_EQ(car->transform().position(), where);
    EXPECT_EQ(runtime().time().time, time);
    EXPECT_EQ(runtime().time().frameCount, frames);
    EXPECT_EQ(runtime().invoker().size(), pending);

    pushWindowEvent(window(), SDL_WINDOWEVENT_FOCUS_GAINED);
    stepFor(0.3);
    EXPECT_FALSE(game_->standsStill());
    EXPECT_GT(runtime().time().time, time + 0.1);
}

// The focus going to another window and coming back, three times, pauses the
// game each time but is no return from the background: no app-open ad. The
// window minimised and restored is, and shows one.
TEST_F(PlayerWindow, OnlyAReturnFromMinimisedShowsTheAppOpenAd) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    startLevel(2);
    for (int i = 0; i < 3; ++i) {
        pushWindowEvent(window(), SDL_WINDOWEVENT_FOCUS_LOST);
        game_->step();
        EXPECT_TRUE(game_->standsStill());
        stepFor(0.3);
        pushWindowEvent(window(), SDL_WINDOWEVENT_FOCUS_GAINED);
        stepFor(0.5);
        EXPECT_FALSE(game_->standsStill());
        EXPECT_FALSE(adOnScreen()) << "an ad after focus return " << i + 1;
    }
    pushWindowEvent(window(), SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(window(), SDL_WINDOWEVENT_MINIMIZED);
    game_->step();
    EXPECT_TRUE(game_->inBackground());
    stepFor(0.3);
    pushWindowEvent(window(), SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(window(), SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(stepUntil([&] { return adOnScreen(); }, 3.0)) << "no app-open ad on the return";
    EXPECT_EQ(session_->adNetworks().screen().fullScreen()->slot, adnet::AdSlot::PrimaryAppOpen);
}

// While a full-screen ad covers the game no game frame runs, as on a phone:
// the car that was rolling when the window was minimised stands where it was
// under the app-open ad of the return, and drives on once the ad is closed.
TEST_F(PlayerWindow, NoGameFrameRunsUnderAFullScreenAd) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    startLevel(2);
    pushKey(window(), SDL_SCANCODE_UP, true);
    stepFor(0.8);
    const auto* car = runtime().findObjectOfType<vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    ASSERT_GT(car->speed(), 0.5f) << "the car should be rolling";
    pushWindowEvent(window(), SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(window(), SDL_WINDOWEVENT_MINIMIZED);
    game_->step();
    pushWindowEvent(window(), SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(window(), SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(stepUntil([&] { return adOnScreen(); }, 3.0)) << "no app-open ad on the return";
    const engine::Vec3 where = car->transform().position();
    const double time = runtime().time().time;
    const std::size_t pending = runtime().invoker().size();
    const std::uint64_t frames = runtime().time().frameCount;
    stepFor(1.5);
    EXPECT_TRUE(adOnScreen());
    EXPECT_EQ(car->transform().position(), where) << "the car moved under the ad";
    EXPECT_EQ(runtime().time().time, time);
    EXPECT_EQ(runtime().time().frameCount, frames);
    EXPECT_EQ(runtime().invoker().size(), pending);
    click(adCloseButton());
    EXPECT_FALSE(adOnScreen());
    stepFor(0.3);
    EXPECT_GT(runtime().time().time, time + 0.1) << "the game goes on after the ad";
}

// The complete panel comes up behind the level's interstitial: it stays
// silent while the ad is up, however long the player leaves it there, and
// chimes once in the frame after the ad is closed, with the panel in sight.
TEST_F(PlayerWindow, TheCompletePanelChimesWhenTheAdHasGone) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    startLevel(2);
    const std::vector<engine::GameObject*> chimes = runtime().findAllNamed("panelChime");
    ASSERT_EQ(chimes.size(), 1u);
    const auto* chime = chimes.front()->getComponent<engine::AudioSource>();
    ASSERT_NE(chime, nullptr);
    auto* gm = runtime().findObjectOfType<gameplay::GameManager>();
    ASSERT_NE(gm, nullptr);
    gm->LevelCompleted();
    ASSERT_TRUE(stepUntil([&] { return adOnScreen(); }, 3.0)) << "no interstitial after the completion";
    stepFor(1.5);
    EXPECT_TRUE(adOnScreen());
    EXPECT_EQ(chime->timesPlayed(), 0) << "the panel sounded under the ad";
    click(adCloseButton());
    stepFor(0.3);
    EXPECT_TRUE(reachable("nextLevelBtn"));
    EXPECT_EQ(chime->timesPlayed(), 1);
}

// A crash, the failed-level interstitial closed as soon as the screen says it
// may be: Retry is there to press 3 s after the crash, as the level's own
// timing has it, not after a countdown.
TEST_F(PlayerWindow, CrashToRetryWithTheAdClosedAtOnce) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    startLevel(3);
    auto* controls = runtime().findObjectOfType<vehicle::VehicleControls>();
    ASSERT_NE(controls, nullptr);
    const engine::Ref<vehicle::VehicleControls> held(*controls);
    gameplay::Autopilot pilot(runtime(), session_->content().levels[2], *controls, gameplay::Autopilot::Mode::Crash);
    ASSERT_TRUE(stepUntil(
        [&] {
            if (pilot.touchedBarrier()) return true;
            if (held) pilot.drive();
            return false;
        },
        30.0));
    const double crashed = runtime().time().time;
    bool sawAd = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (const auto ad = session_->adNetworks().screen().fullScreen()) {
                sawAd = true;
                // The viewer closes it once the screen shows no countdown.
                if (ad->secondsLeft <= 0.0) click(adCloseButton());
            }
            return reachable("failedRetryBtn");
        },
        15.0));
    const double retryAfter = runtime().time().time - crashed;
    EXPECT_TRUE(sawAd) << "the failed level shows an interstitial";
    EXPECT_LE(retryAfter, 3.5);
    std::cout << "crash to Retry: " << retryAfter << " s of game time\n";
}

// Tilt mode on a machine without a sensor: holding GAS (on the right of the
// screen) drives straight on, the arrow keys steer, and the player is told.
TEST_F(PlayerWindow, TiltWithoutASensorSteersByTheKeysAndSaysSo) {
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    runtime().store().writeInt("Controller", 2);
    startLevel(3);
    EXPECT_EQ(game_->view().notes().current(), std::optional<std::string>(view::DrivingControls::kNoSensorNote));
    const render::Rect gas = view::GameView::drivingGeometryFor({1280, 720}).gas();
    const glm::vec2 onGas = 0.5f * (gas.min + gas.max);
    pushMouse(window(), SDL_MOUSEMOTION, onGas);
    pushMouse(window(), SDL_MOUSEBUTTONDOWN, onGas);
    stepFor(0.5);
    const auto* car = runtime().findObjectOfType<vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_GT(car->throttle(), 0.0f) << "GAS is held";
    EXPECT_EQ(car->steer(), 0.0f) << "the pointer's place steers nothing";
    pushKey(window(), SDL_SCANCODE_RIGHT, true);
    stepFor(0.5);
    EXPECT_GT(car->steer(), 0.0f) << "the arrow keys steer";
    pushKey(window(), SDL_SCANCODE_RIGHT, false);
    pushMouse(window(), SDL_MOUSEBUTTONUP, onGas);
    game_->step();
}

// Rate us and Share clicked in the menu reach the desktop, and say so.
TEST_F(PlayerWindow, RateUsAndShareReachTheDesktop) {
    struct Desktop : platform::DesktopHandOff {
        std::vector<std::string> opened, copied;
        bool openUrl(const std::string& address) override {
            opened.push_back(address);
            return true;
        }
        bool copyText(const std::string& text) override {
            copied.push_back(text);
            return true;
        }
    };
    const auto desktop = std::make_shared<Desktop>();
    open(true, {}, engine::Platform::Desktop, desktop);
    if (!game_) return;
    session_->start(1);
    ASSERT_TRUE(stepUntil([&] { return reachable("RateUsButton"); }, 10.0));
    clickOn("RateUsButton");
    ASSERT_EQ(desktop->opened.size(), 1u);
    EXPECT_TRUE(desktop->opened[0].starts_with("https://")) << desktop->opened[0];
    EXPECT_EQ(game_->view().notes().current(), "Opening " + desktop->opened[0]);
    clickOn("ShareButton");
    ASSERT_EQ(desktop->copied.size(), 1u);
    EXPECT_EQ(game_->view().notes().current(), "Copied to the clipboard to share: " + desktop->copied[0]);
}

// A game controller plugged in while the game runs: A on the menu is PLAY, in
// a level the right trigger drives and the stick steers, Start pauses, B
// closes the pause ad, Start resumes; unplugged, the car lets go.
TEST_F(PlayerWindow, AGamepadPlaysTheGame) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    open(true, {}, engine::Platform::Desktop);
    if (!game_) return;
    session_->start(1);
    ASSERT_TRUE(stepUntil([&] { return reachable("PlayButton"); }, 10.0));
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    const auto tap = [&](SDL_GameControllerButton b) { pad.tap(b, [&] { game_->step(); }); };
    game_->step(); // the pad is found
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(named("CarsSelection").activeSelf()) << "A pressed PLAY";
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(named("CarsSelection").activeSelf()) << "B went back";

    startLevel(3);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 16000);
    stepFor(0.5);
    const auto* car = runtime().findObjectOfType<vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->throttle(), 1.0f);
    EXPECT_GT(car->steer(), 0.2f) << "the stick steers right, at once";
    EXPECT_GT(car->speed(), 1.0f);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 1000); // inside the dead zone
    stepFor(0.1);
    EXPECT_EQ(car->throttle(), 0.0f);
    EXPECT_EQ(car->steer(), 0.0f);

    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(named("PausePanel").activeSelf());
    ASSERT_TRUE(stepUntil([&] { return adOnScreen(); }, 3.0)) << "the pause interstitial never came up";
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(adOnScreen()) << "B closes an ad that may be closed";
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(named("PausePanel").activeSelf());
    EXPECT_EQ(runtime().timeScale(), 1.0f);

    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    stepFor(0.2);
    EXPECT_EQ(car->throttle(), 1.0f);
    pad.unplug();
    stepFor(0.2);
    EXPECT_EQ(car->throttle(), 0.0f) << "an unplugged pad drives no more";
}

} // namespace
} // namespace window_test
