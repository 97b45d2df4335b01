#include "app/WindowGame.h"

#include "adnet/SandboxAdNetworks.h"
#include "engine/Ui.h"
#include "platform/FrameLoop.h"
#include "render/Screenshot.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

namespace app {

namespace {
using Clock = std::chrono::steady_clock;

constexpr double kFramesPerSecond = 60.0;
// After a stall (a dragged window, a breakpoint) the game does not race to catch up.
constexpr int kMostFramesPerDraw = 4;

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

double secondsSince(Clock::time_point& last) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return std::clamp(seconds, 0.0, 0.25);
}
} // namespace

WindowGame::WindowGame(GameSession& session, const platform::WindowOptions& window, WindowGameOptions options)
    : session_(session), options_(std::move(options)) {
    sdl_ = std::make_unique<platform::SdlSubsystems>();
    window_ = std::make_unique<platform::Window>(window);
    pump_.setMouseActsAsTouch(session_.runtime().device().platform() == engine::Platform::Android);
    audio_ = std::make_unique<platform::SdlAudio>();
    session_.runtime().audio().setBackend(audio_.get());
    audio_->setPaused(session_.runtime().audio().paused());
    tilt_ = std::make_unique<platform::TiltSensor>();
    adnet::SandboxScreen& ads = session_.adNetworks().screen();
    ads.setInteractive(options_.interactive);
    view_ = std::make_unique<view::GameView>(session_.content(), ads, options_.fontFile,
                                             window_->es3() ? render::ShaderDialect::Es3 : render::ShaderDialect::Desktop);
    std::vector<ScreenshotRequest> shots = options_.screenshots;
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    screenshots_.assign(shots.begin(), shots.end());
}

WindowGame::~WindowGame() {
    session_.runtime().audio().setBackend(nullptr);
    session_.adNetworks().screen().setInteractive(false);
}

int WindowGame::play() {
    platform::runFrames([this] { return step(); });
    return 0;
}

bool WindowGame::step() {
    Clock::time_point& last = lastStep_;
    const double dt = secondsSince(last);
    engine::Runtime& rt = session_.runtime();
    const bool adsCapture = view_->ads().capturesInput();
    const glm::vec2 pixelScale = glm::vec2(window_->drawableSize()) / glm::vec2(window_->windowSize());
    const platform::PumpResult events = pump_.pump(adsCapture ? scratchInput_ : rt.input(), pixelScale);
    if (adsCapture) releaseAllKeys(rt.input());
    if (events.focusLost) onBackground(true);
    if (events.focusGained) onBackground(false);
    if (events.quit) {
        onBackground(true);
        return false;
    }
    routePointers(adsCapture);

    const glm::ivec2 fb = window_->drawableSize();
    view::TiltReading tilt;
    tilt.gravity = tilt_->gravity();
    tilt.rotation = platform::displayRotation(*window_);
    int mouseX = 0, mouseY = 0;
    SDL_GetMouseState(&mouseX, &mouseY);
    tilt.mouse = glm::vec2(static_cast<float>(mouseX), static_cast<float>(mouseY)) * pixelScale;
    if (!adsCapture)
        view_->driving().update(rt, pump_.pointers(), claimed_, tilt, view::GameView::drivingGeometryFor(fb),
                                static_cast<float>(dt));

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
        rt.frame();
        ++framesRun_;
    }
    updateEngineHum();
    draw(static_cast<float>(dt));
    return true;
}

bool WindowGame::drawScriptedFrame() {
    ++framesRun_;
    const glm::vec2 pixelScale = glm::vec2(window_->drawableSize()) / glm::vec2(window_->windowSize());
    const platform::PumpResult events = pump_.pump(scratchInput_, pixelScale);
    if (events.quit) return false;
    view_->driving().follow(session_.runtime());
    updateEngineHum();
    draw(static_cast<float>(1.0 / kFramesPerSecond));
    return true;
}

void WindowGame::routePointers(bool adsCapture) {
    engine::Runtime& rt = session_.runtime();
    const glm::ivec2 fb = window_->drawableSize();
    const engine::UiLayout layout = view::GameView::layoutFor(fb);
    claimed_.clear();
    std::map<std::int64_t, Press> still;
    for (const platform::Pointer& p : pump_.pointers()) {
        if (p.pressedThisFrame) {
            Press press;
            if (adsCapture) press.ads = true;
            else if (engine::Button* button = layout.buttonAt(rt, p.position)) press.button = *button;
            else press.ui = overModalPanel(rt, layout, p.position);
            presses_[p.id] = press;
        }
        const auto it = presses_.find(p.id);
        if (it == presses_.end()) continue;
        const Press press = it->second;
        if (press.ads || press.button || press.ui) claimed_.push_back(p.id);
        if (!p.releasedThisFrame) {
            still[p.id] = press;
            continue;
        }
        // A press counts where it ends on what it began on, as a tap on a phone does.
        if (press.ads) view_->ads().release(p.position, view::GameView::adsGeometryFor(fb));
        else if (engine::Button* button = press.button.get())
            if (layout.buttonAt(rt, p.position) == button) button->press();
    }
    presses_ = std::move(still);
}

void WindowGame::onBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    session_.setAppInBackground(background);
    audio_->setPaused(background || session_.runtime().audio().paused());
    releaseAllKeys(session_.runtime().input());
}

void WindowGame::updateEngineHum() {
    engine::Runtime& rt = session_.runtime();
    const auto* controls = rt.findObjectOfType<vehicle::VehicleControls>();
    const auto* car = controls ? rt.findObjectOfType<vehicle::VehicleController>() : nullptr;
    if (!car) {
        audio_->setEngineHum(false, 0.0f);
        return;
    }
    const float load = std::clamp(std::abs(car->speed()) / 25.0f + 0.3f * std::abs(car->throttle()), 0.0f, 1.0f);
    audio_->setEngineHum(true, load);
}

void WindowGame::draw(float dt) {
    const glm::ivec2 fb = window_->drawableSize();
    view::UiLook look;
    for (const auto& [id, press] : presses_)
        if (press.button) look.held = press.button.get();
    view_->draw(session_.runtime(), fb, static_cast<double>(framesRun_) / kFramesPerSecond, dt, look);
    takeDueScreenshots();
    window_->swap();
}

void WindowGame::screenshot(const std::filesystem::path& file) {
    const glm::ivec2 fb = window_->drawableSize();
    view::UiLook look;
    view_->draw(session_.runtime(), fb, static_cast<double>(framesRun_) / kFramesPerSecond, 0.0f, look);
    render::writePng(file, fb, render::readPixels(fb));
    window_->swap();
}

void WindowGame::takeDueScreenshots() {
    const double now = static_cast<double>(framesRun_) / kFramesPerSecond;
    while (!screenshots_.empty() && screenshots_.front().seconds <= now + 1e-9) {
        const glm::ivec2 fb = window_->drawableSize();
        render::writePng(screenshots_.front().file, fb, render::readPixels(fb));
        screenshots_.pop_front();
    }
}

} // namespace app
