/*
 * Folds the controllers SDL has open into one PadReading. Each read first matches the list of open
 * pads to what is plugged in, then merges axes and held buttons, and finds presses by comparing
 * with the state kept in each Pad. Reading updates that state, so a press shows up in one reading
 * only.
 */
#include "platform/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// SDL's axes run from -32768 to 32767, so a full push left divides to just under -1; the clamp
// cuts that off.
float axisShare(SDL_GameController* c, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.0f, -1.0f, 1.0f);
}
bool button(SDL_GameController* c, SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; }

// Held one way: the D-pad, or the stick past the step (kept until it is back under the rest).
bool heldWay(SDL_GameController* c, SDL_GameControllerButton pad, SDL_GameControllerAxis axis, float sign,
             bool wasHeld) {
    // SDL's vertical axis grows downwards, so up and left pass -1 to make their push positive. A
    // stick that rises to 0.55, sags to 0.4 and rises again stays held throughout, giving one
    // step.
    const float push = axisShare(c, axis) * sign;
    return button(c, pad) || push > (wasHeld ? Gamepads::kStickRest : Gamepads::kStickStep);
}
} // namespace

Gamepads::Gamepads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

// The pads close while the subsystem is still up, and it is quit only if its start succeeded, as
// SDL counts references.
Gamepads::~Gamepads() {
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

float Gamepads::shaped(float share, float deadZone) {
    const float size = std::abs(share);
    if (size <= deadZone) return 0.0f;
    // Output grows from 0 at the edge of the dead zone, without a jump: 0.56 with a zone of 0.12
    // gives 0.44 / 0.88 = 0.5.
    return std::copysign(std::min((size - deadZone) / (1.0f - deadZone), 1.0f), share);
}

void Gamepads::refresh() {
    // A Pad does not close its controller by itself, so the handle is closed here before the entry
    // goes.
    std::erase_if(pads_, [](const Pad& pad) {
        if (SDL_GameControllerGetAttached(pad.controller)) return false;
        SDL_GameControllerClose(pad.controller);
        return true;
    });
    const int joysticks = SDL_NumJoysticks();
    for (int index = 0; index < joysticks; ++index) {
        if (!SDL_IsGameController(index)) continue;
        // Device indices shift as pads come and go; the instance id stays, so open pads are
        // recognised by it.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.instance == id; })) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
            Pad pad;
            pad.controller = controller;
            pad.instance = id;
            // A button already down when the pad arrives is no press.
            pad.a = button(controller, SDL_CONTROLLER_BUTTON_A);
            pad.b = button(controller, SDL_CONTROLLER_BUTTON_B);
            pad.start = button(controller, SDL_CONTROLLER_BUTTON_START);
            pads_.push_back(pad);
        }
    }
}

PadReading Gamepads::read() {
    PadReading r;
    if (!started_) return r;
    refresh();
    for (Pad& pad : pads_) {
        SDL_GameController* c = pad.controller;
        r.connected = true;
        const float steer = shaped(axisShare(c, SDL_CONTROLLER_AXIS_LEFTX), kStickDeadZone);
        // The strongest push wins, not the sum: -0.8 and 0.3 steer -0.8.
        if (std::abs(steer) > std::abs(r.steer)) r.steer = steer;
        r.throttle = std::max(r.throttle, shaped(axisShare(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), kTriggerDeadZone));
        r.brake = std::max(r.brake, shaped(axisShare(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT), kTriggerDeadZone));
        const bool a = button(c, SDL_CONTROLLER_BUTTON_A);
        const bool b = button(c, SDL_CONTROLLER_BUTTON_B);
        const bool start = button(c, SDL_CONTROLLER_BUTTON_START);
        r.aHeld = r.aHeld || a;
        r.bHeld = r.bHeld || b;
        // Compared pad by pad, so A on one pad counts as a press even while another holds it.
        r.aPressed = r.aPressed || (a && !pad.a);
        r.bPressed = r.bPressed || (b && !pad.b);
        r.startPressed = r.startPressed || (start && !pad.start);
        pad.a = a;
        pad.b = b;
        pad.start = start;
        const auto step = [&](bool& was, SDL_GameControllerButton dpad, SDL_GameControllerAxis axis, float sign,
                              bool& pressed) {
            // The old state picks the threshold and shows the edge, so it is overwritten last.
            const bool held = heldWay(c, dpad, axis, sign, was);
            pressed = pressed || (held && !was);
            was = held;
        };
        step(pad.up, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_LEFTY, -1.0f, r.upPressed);
        step(pad.down, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_LEFTY, 1.0f, r.downPressed);
        step(pad.left, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_LEFTX, -1.0f, r.leftPressed);
        step(pad.right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_LEFTX, 1.0f, r.rightPressed);
    }
    return r;
}

} // namespace platform
