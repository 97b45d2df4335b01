#include "app/WindowGame.h"

#include "adnet/SandboxAdNetworks.h"
#include "app/WindowDevice.h"
#include "engine/Ui.h"
#include "platform/FrameLoop.h"
#include "platform/PageHandOff.h"
#include "render/Screenshot.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"
#include "view/ControlModeLook.h"
#include "view/DrivingTargets.h"
#include "view/KeyShortcuts.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iostream>

namespace app {

namespace {
using Clock = std::chrono::steady_clock;

constexpr double kFramesPerSecond = 60.0;
// After a stall (a dragged window, a breakpoint) the game does not race to
// catch up; a screen at rest, drawn ten times a second, still keeps game time.
constexpr int kMostFramesPerDraw = 6;
// Drawings after the player's last event before the screen may count as at rest.
constexpr int kDrawingsBeforeRest = 30;

bool anyKeyHeld(const engine::Input& input) {
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        if (input.getKey(static_cast<engine::Key>(k))) return true;
    return false;
}

// Lets go of the keys that are down, for moments when their own release event will not reach this
// input.
void releaseAllKeys(engine::Input& input) {
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        if (input.getKey(static_cast<engine::Key>(k))) input.releaseKey(static_cast<engine::Key>(k));
}

// A press on a full-screen panel's own background presses nothing, and
// nothing under it either: not the driving controls.
bool overModalPanel(const engine::Runtime& rt, const engine::UiLayout& layout, glm::vec2 point) {
    bool over = false;
    layout.visit(rt, [&](const engine::GameObject&, const engine::UiRect& ui, const engine::ScreenRect& rect) {
        over = over || (ui.modal && rect.contains(point));
    });
    return over;
}

bool modalPanelShown(const engine::Runtime& rt, const engine::UiLayout& layout) {
    bool shown = false;
    layout.visit(rt, [&](const engine::GameObject&, const engine::UiRect& ui, const engine::ScreenRect&) {
        shown = shown || ui.modal;
    });
    return shown;
}

view::FocusMove focusMoveOf(platform::Arrow arrow) {
    switch (arrow) {
    case platform::Arrow::Up: return view::FocusMove::Up;
    case platform::Arrow::Down: return view::FocusMove::Down;
    case platform::Arrow::Left: return view::FocusMove::Left;
    case platform::Arrow::Right: return view::FocusMove::Right;
    }
    return view::FocusMove::Up;
}

double secondsSince(Clock::time_point& last) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    // The first bound guards against a negative step, the second makes a long stall count as a
    // quarter of a second, or 15 game frames.
    return std::clamp(seconds, 0.0, 0.25);
}
} // namespace

WindowGame::WindowGame(GameSession& session, const platform::WindowOptions& window, WindowGameOptions options)
    : session_(session), options_(std::move(options)) {
    sdl_ = std::make_unique<platform::SdlSubsystems>();
    window_ = std::make_unique<platform::Window>(window);
    if (const glm::ivec2 made = window_->windowSize(); !window.fullscreen && made != window.size)
        std::cerr << fmt::format("drive: a {}x{} window does not fit the display and its GL driver; it is {}x{}\n",
                                 window.size.x, window.size.y, made.x, made.y);
    pump_.setMouseActsAsTouch(session_.runtime().device().platform() == engine::Platform::Android);
    focusShown_ = session_.runtime().device().platform() == engine::Platform::Desktop;
    audio_ = std::make_unique<platform::SdlAudio>();
    if (!audio_->available()) std::cerr << "drive: no sound device here; playing in silence\n";
    session_.runtime().audio().setBackend(audio_.get());
    audio_->setPaused(session_.runtime().audio().paused());
    tilt_ = std::make_unique<platform::TiltSensor>();
    pads_ = std::make_unique<platform::Gamepads>();
    adnet::SandboxScreen& ads = session_.adNetworks().screen();
    ads.setInteractive(options_.interactive);
    view_ =
        std::make_unique<view::GameView>(session_.content(), session_.drawn(), ads, options_.fontFile,
                                         window_->es3() ? render::ShaderDialect::Es3 : render::ShaderDialect::Desktop);
    if (options_.interactive) {
        // A player's run: addresses, shared text and quitting reach the desktop (the browser, for the page).
#if defined(__EMSCRIPTEN__)
        if (!options_.desktop) options_.desktop = std::make_shared<platform::PageHandOff>();
#else
        if (!options_.desktop) options_.desktop = std::make_shared<platform::SdlDesktopHandOff>();
#endif
        engine::Runtime& rt = session_.runtime();
        rt.setDevice(
            std::make_unique<WindowDevice>(rt.trace(), rt.time(), rt.device().platform(), *options_.desktop,
                                           [this](std::string note) { view_->notes().post(std::move(note)); }));
    }
    std::vector<ScreenshotRequest> shots = options_.screenshots;
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    screenshots_.assign(shots.begin(), shots.end());
}

WindowGame::~WindowGame() {
    engine::Runtime& rt = session_.runtime();
    // The window's device speaks through this window; the session outlives it.
    if (options_.interactive)
        rt.setDevice(std::make_unique<engine::HeadlessDevice>(rt.trace(), rt.time(), rt.device().platform()));
    // The runtime holds a plain pointer to audio_, which is destroyed after this body, so it must
    // be taken back here.
    rt.audio().setBackend(nullptr);
    session_.adNetworks().screen().setInteractive(false);
}

int WindowGame::play() {
    platform::FramePacing pacing;
    pacing.refreshHz = window_->refreshRate();
    pacing.atRest = [this] { return atRest(); };
    platform::runFrames([this] { return step(); }, pacing);
    return 0;
}

bool WindowGame::step() {
    Clock::time_point& last = lastStep_;
    const double measured = secondsSince(last);
    const double dt = options_.oneFramePerStep ? 1.0 / kFramesPerSecond : measured;
    engine::Runtime& rt = session_.runtime();
    const bool adsCapture = view_->ads().capturesInput();
    const glm::vec2 pixelScale = glm::vec2(window_->drawableSize()) / glm::vec2(window_->windowSize());
    const platform::PumpResult events = pump_.pump(adsCapture ? scratchInput_ : rt.input(), pixelScale);
    if (adsCapture) releaseAllKeys(rt.input());
    if (events.events > 0 || !pump_.pointers().empty() || anyKeyHeld(rt.input()))
        drawingsSinceInput_ = 0;
    else if (drawingsSinceInput_ < kDrawingsBeforeRest)
        ++drawingsSinceInput_;
    if (events.focusLost) onFocus(false);
    if (events.focusGained) onFocus(true);
    if (events.toBackground) onBackground(true);
    // A window that has the focus is not minimised, whatever the window manager reported.
    if (events.toForeground || events.focusGained) onBackground(false);
    if (events.quit) {
        onBackground(true);
        return false;
    }
    if (standsStill()) {
        // As a phone stops a game in the background (and the desktop's game
        // waits while the player is in another window): no frame, so game
        // time, physics, delayed calls and the ads' countdowns stand still.
        frameDebt_ = 0.0;
        draw(0.0f);
        return true;
    }
    routePointers(adsCapture);
    for (int i = 0; i < events.fullscreenToggles; ++i) window_->setFullscreen(!window_->fullscreen());
    if (rt.device().platform() == engine::Platform::Desktop) pressShortcuts(events);
    usePad(pads_->read());

    const glm::ivec2 fb = window_->drawableSize();
    view::TiltReading tilt;
    tilt.gravity = tilt_->gravity();
    tilt.rotation = platform::displayRotation(*window_);
    if (!adsCapture)
        view_->driving().update(rt, pump_.pointers(), claimed_, tilt, view::GameView::drivingGeometryFor(fb),
                                static_cast<float>(dt));
    if (view_->driving().takeNoSensorNote()) view_->notes().post(view::DrivingControls::kNoSensorNote);

    // Game time moves at 60 frames a second whatever the display's rate; a
    // display near 60 Hz gets exactly one frame per drawing.
    frameDebt_ += dt * kFramesPerSecond;
    int frames = 0;
    if (std::abs(frameDebt_ - 1.0) < 0.25) {
        frames = 1;
        frameDebt_ = 0.0;
    } else {
        frames = std::min(kMostFramesPerDraw, static_cast<int>(frameDebt_));
        frameDebt_ = std::min(frameDebt_ - frames, 1.0);
    }
    for (int i = 0; i < frames; ++i) {
        // A full-screen ad covers the game as on a phone, where the game
        // stands still until it closes: only the ad's own time goes on.
        if (fullScreenAdUp())
            rt.realTimeFrame();
        else
            rt.frame();
        ++framesRun_;
        // The frame that asked has committed its writes; no later one runs.
        if (quitRequested()) return false;
    }
    updateEngineHum();
    draw(static_cast<float>(dt));
    return true;
}

bool WindowGame::drawScriptedFrame() {
    // Counts a game frame without running one; the script's run has done that. Events are pumped
    // into the scratch input so that a player's keys cannot disturb the script, and a quit is the
    // one event acted on.
    ++framesRun_;
    const glm::vec2 pixelScale = glm::vec2(window_->drawableSize()) / glm::vec2(window_->windowSize());
    const platform::PumpResult events = pump_.pump(scratchInput_, pixelScale);
    if (events.quit) return false;
    view_->driving().follow(session_.runtime());
    updateEngineHum();
    draw(static_cast<float>(1.0 / kFramesPerSecond));
    return true;
}

float WindowGame::pixelRatio() const { return window_->pixelScale().y; }

engine::UiLayout WindowGame::layout() const { return view::GameView::layoutFor(window_->drawableSize(), pixelRatio()); }

view::AdsGeometry WindowGame::adsGeometry() const {
    return view::GameView::adsGeometryFor(window_->drawableSize(), pixelRatio());
}

void WindowGame::routePointers(bool adsCapture) {
    engine::Runtime& rt = session_.runtime();
    const engine::UiLayout layout = this->layout();
    claimed_.clear();
    const std::vector<platform::Pointer>& pointers = pump_.pointers();
    // A press whose pointer the pump no longer lists holds nothing down.
    std::erase_if(presses_, [&](const auto& entry) {
        return std::none_of(pointers.begin(), pointers.end(),
                            [&](const platform::Pointer& p) { return p.id == entry.first; });
    });
    for (const platform::Pointer& p : pointers) {
        if (p.pressedThisFrame) {
            Press press;
            if (adsCapture || view_->ads().bannerAt(p.position, adsGeometry()))
                press.ads = true;
            else if (engine::Button* button = layout.buttonAt(rt, p.position))
                press.button = *button;
            else
                press.ui = overModalPanel(rt, layout, p.position);
            presses_[p.id] = press;
        }
        const auto it = presses_.find(p.id);
        if (it == presses_.end()) continue;
        const Press press = it->second;
        if (press.ads || press.button || press.ui) claimed_.push_back(p.id);
        if (!p.releasedThisFrame) continue;
        presses_.erase(it);
        // A press counts where it ends on what it began on, as a tap on a phone does.
        if (press.ads)
            view_->ads().release(p.position, adsGeometry(), view_->notes());
        else if (engine::Button* button = press.button.get())
            if (layout.buttonAt(rt, p.position) == button) button->press();
    }
}

void WindowGame::pressShortcuts(const platform::PumpResult& events) {
    for (int i = 0; i < events.backPresses; ++i) pressShortcut(view::Shortcut::Back);
    for (int i = 0; i < events.mainPresses; ++i) pressMain();
    for (const platform::Arrow arrow : events.arrows) moveFocus(focusMoveOf(arrow));
}

bool WindowGame::keysOnButtons() const {
    if (!view::drivingInputOf(session_.drawn())) return true;
    return modalPanelShown(session_.runtime(), layout());
}

void WindowGame::pressMain() {
    if (view_->ads().shortcut(view::Shortcut::Main)) return;
    const engine::UiLayout layout = this->layout();
    if (keysOnButtons() && focus_.current(session_.runtime(), layout)) {
        focus_.press(session_.runtime(), layout);
        return;
    }
    if (engine::Button* button = view::shortcutButton(session_.runtime(), layout, view::Shortcut::Main))
        button->press();
}

void WindowGame::moveFocus(view::FocusMove way) {
    // Around an ad the arrows step nowhere; while driving they steer.
    if (view_->ads().capturesInput() || !keysOnButtons()) return;
    focusShown_ = true;
    focus_.move(session_.runtime(), layout(), way);
}

view::UiLook WindowGame::look() {
    view::UiLook look;
    for (const auto& [id, press] : presses_)
        if (press.button) look.held = press.button.get();
    look.chosen = view::chosenControlModeButton(session_.runtime(), session_.drawn());
    if (focusShown_ && !view_->ads().capturesInput() && keysOnButtons())
        look.focused = focus_.current(session_.runtime(), layout());
    return look;
}

void WindowGame::pressShortcut(view::Shortcut shortcut) {
    // Each press finds the screen as the last one left it.
    if (view_->ads().shortcut(shortcut)) return;
    const engine::UiLayout layout = this->layout();
    if (engine::Button* button = view::shortcutButton(session_.runtime(), layout, shortcut)) button->press();
}

void WindowGame::usePad(const platform::PadReading& pad) {
    // An unplugged pad reads as one let go of: the car stops being driven by it.
    if (!pad.connected && !padDroveLastFrame_) return;
    if (pad.startPressed) pressShortcut(view::Shortcut::Pause);
    auto* controls = view_->ads().capturesInput() ? nullptr : view::drivingInputOf(session_.drawn());
    if (!controls || keysOnButtons()) {
        // Around the driving, A and B are Enter and Escape, the D-pad and stick the arrows.
        if (controls && padDroveLastFrame_) {
            controls->throttle = controls->brake = controls->steer = 0.0f;
            controls->steerIsAnalogue = true;
        }
        padDroveLastFrame_ = false;
        if (pad.aPressed) pressMain();
        if (pad.bPressed) pressShortcut(view::Shortcut::Back);
        const std::array<std::pair<bool, view::FocusMove>, 4> steps{{{pad.upPressed, view::FocusMove::Up},
                                                                     {pad.downPressed, view::FocusMove::Down},
                                                                     {pad.leftPressed, view::FocusMove::Left},
                                                                     {pad.rightPressed, view::FocusMove::Right}}};
        for (const auto& [pressed, way] : steps)
            if (pressed) moveFocus(way);
        return;
    }
    // The tutorial's OK shows while the car may already drive: A reads it.
    if (pad.aPressed) pressShortcut(view::Shortcut::Main);
    const float throttle = std::max(pad.throttle, pad.aHeld ? 1.0f : 0.0f);
    const float brake = std::max(pad.brake, pad.bHeld ? 1.0f : 0.0f);
    const bool driving = throttle > 0.0f || brake > 0.0f || pad.steer != 0.0f;
    // As the on-screen controls do: only what the pad presses is written,
    // and once more when it lets go.
    if (driving || padDroveLastFrame_) {
        controls->throttle = throttle;
        controls->brake = brake;
        controls->steer = pad.steer;
        controls->steerIsAnalogue = true;
    }
    padDroveLastFrame_ = driving;
}

bool WindowGame::atRest() const {
    if (standsStill()) return true;
    if (drawingsSinceInput_ < kDrawingsBeforeRest) return false;
    // Around the driving only the menu's slowly turning camera and a panel's
    // countdowns move; a car being driven, or celebrated, is drawn at full rate.
    const core::WorldViewModel& drawn = session_.drawn();
    if (view::drivingInputOf(drawn)) return false;
    return std::none_of(drawn.celebrations().begin(), drawn.celebrations().end(), core::shown);
}

bool WindowGame::fullScreenAdUp() { return session_.adNetworks().screen().fullScreen().has_value(); }

// WindowDevice is a HeadlessDevice too, so this works in live and scripted runs; a device of
// another kind counts as not asking to quit.
bool WindowGame::quitRequested() {
    const auto* device = dynamic_cast<const engine::HeadlessDevice*>(&session_.runtime().device());
    return device && device->quitRequested();
}

// Only the phone's background reaches the networks (a return may show the
// app-open ad); a moment in another window only pauses the game.
void WindowGame::onBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    session_.setAppInBackground(background);
    applyStandingStill();
}

void WindowGame::onFocus(bool focused) {
    if (focused == windowFocused_) return;
    windowFocused_ = focused;
    applyStandingStill();
}

void WindowGame::applyStandingStill() {
    audio_->setPaused(standsStill() || session_.runtime().audio().paused());
    releaseAllKeys(session_.runtime().input());
}

void WindowGame::updateEngineHum() {
    const auto* controls = view::drivingInputOf(session_.drawn());
    const auto* car = controls ? view::drivenVehicleOf(session_.drawn()) : nullptr;
    if (!car) {
        audio_->setEngineHum(false, 0.0f);
        return;
    }
    // Absolute values make reversing sound like driving forwards. A speed of 15 at full throttle
    // gives 0.6 + 0.3 = 0.9; a speed of 20 would give 1.1 and is held to 1.
    const float load = std::clamp(std::abs(car->speed()) / 25.0f + 0.3f * std::abs(car->throttle()), 0.0f, 1.0f);
    audio_->setEngineHum(true, load);
}

void WindowGame::draw(float dt) {
    const glm::ivec2 fb = window_->drawableSize();
    view_->draw(session_.runtime(), fb, pixelRatio(), static_cast<double>(framesRun_) / kFramesPerSecond, dt, look());
    takeDueScreenshots();
    window_->swap();
}

void WindowGame::screenshot(const std::filesystem::path& file) {
    const glm::ivec2 fb = window_->drawableSize();
    view::UiLook shown = look();
    shown.held = nullptr;
    view_->draw(session_.runtime(), fb, pixelRatio(), static_cast<double>(framesRun_) / kFramesPerSecond, 0.0f, shown);
    render::writePng(file, fb, render::readPixels(fb));
    window_->swap();
}

void WindowGame::takeDueScreenshots() {
    const double now = static_cast<double>(framesRun_) / kFramesPerSecond;
    // The tiny margin absorbs rounding in the division: a request for 0.5 s is due once 30 frames
    // have run. Several requests due together are written from the same picture.
    while (!screenshots_.empty() && screenshots_.front().seconds <= now + 1e-9) {
        const glm::ivec2 fb = window_->drawableSize();
        render::writePng(screenshots_.front().file, fb, render::readPixels(fb));
        screenshots_.pop_front();
    }
}

} // namespace app
