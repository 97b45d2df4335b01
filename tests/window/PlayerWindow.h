#pragma once
// The window as a player meets it: the fixture that steps the game as `play`
// does and pushes a player's events, and a virtual game controller.
#include "PlayerInput.h"
#include "WindowFixture.h"
#include "adnet/SandboxAdNetworks.h"
#include "core/CrossSceneState.h"
#include "engine/UiLayout.h"
#include "view/GameView.h"

#include <cmath>
#include <functional>

namespace window_test {

class PlayerWindow : public WindowFixture {
public: // for the tables of steps in the tests
    static int framesIn(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }
    // Steps the game as `play` does until `done` holds, for at most `seconds`
    // of game time (a frame a step). Returns whether it came to hold.
    bool stepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < framesIn(seconds); ++frame) {
            if (done()) return true;
            if (!game_->step()) return done();
        }
        return done();
    }
    void stepFor(double seconds) {
        stepUntil([] { return false; }, seconds);
    }

    SDL_Window* window() { return game_->window().handle(); }
    engine::UiLayout layout() { return engine::UiLayout(engine::Vec2{1280.0f, 720.0f}); }

    // A tap where a finger would: down and up at the same place.
    void click(glm::vec2 at) {
        pushMouse(window(), SDL_MOUSEMOTION, at);
        pushMouse(window(), SDL_MOUSEBUTTONDOWN, at);
        game_->step();
        pushMouse(window(), SDL_MOUSEBUTTONUP, at);
        game_->step();
    }
    void clickOn(std::string_view name) { click(layout().rectOf(named(name)).centre()); }
    void key(SDL_Scancode code) {
        pushKey(window(), code, true);
        game_->step();
        pushKey(window(), code, false);
        game_->step();
    }
    // On screen and in a finger's reach.
    bool reachable(std::string_view name) {
        for (engine::GameObject* o : runtime().findAllNamed(name))
            if (o->activeInHierarchy())
                if (auto* button = o->getComponent<engine::Button>())
                    return button->interactable && layout().buttonAt(runtime(), layout().rectOf(*o).centre()) == button;
        return false;
    }
    bool adOnScreen() { return session_->adNetworks().screen().fullScreen().has_value(); }
    glm::vec2 adCloseButton() {
        const render::Rect r = view::GameView::adsGeometryFor({1280, 720}).closeButton();
        return 0.5f * (r.min + r.max);
    }
    void startLevel(int level) {
        runtime().store().writeInt("car1", 1);
        runtime().store().writeInt("startpanel", 1);
        core::crossScene(runtime()).CurrentLevel = level;
        session_->start(2);
        ASSERT_TRUE(stepUntil([&] { return reachable("pauseBtn"); }, 10.0));
        stepFor(1.0); // the ads load
    }
};

// A virtual game controller, attached for the length of a test.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "drive test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
        if (!joystick_) return;
        trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f); // at rest, not half pulled
        trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    }
    ~VirtualPad() { unplug(); }
    bool attached() const { return joystick_ != nullptr; }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    // A virtual trigger spans the joystick's whole range: its rest is the bottom.
    void trigger(SDL_GameControllerAxis a, float share) { axis(a, static_cast<Sint16>(-32768.0f + share * 65535.0f)); }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    // Pressed for one frame of `step` and released for the next.
    template <class Step>
    void tap(SDL_GameControllerButton b, Step&& step) {
        button(b, true);
        step();
        button(b, false);
        step();
    }
    void unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

} // namespace window_test
