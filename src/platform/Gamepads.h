#pragma once
// SDL's game controllers, as one player's pad: whatever pads are plugged in
// (plugged and unplugged while the game runs) add up. Read once per frame,
// after the event pump, which keeps SDL's controller state current.
//
// Driving: the left stick steers (with a small dead zone), the right
// trigger or A accelerates, the left trigger or B brakes. On the screens
// around the driving, A and B are the Enter and Escape keys; Start pauses
// and resumes, the D-pad and the left stick step between the buttons. Without the controller subsystem (no joystick
// support here) there are simply no pads.
#include <cstdint>
#include <vector>

struct _SDL_GameController;

namespace platform {

struct PadReading {
    bool connected = false;
    float steer = 0.0f;    // -1 .. 1
    float throttle = 0.0f; // 0 .. 1
    float brake = 0.0f;    // 0 .. 1
    bool aHeld = false, bHeld = false;
    // Went down since the last reading.
    bool aPressed = false, bPressed = false, startPressed = false;
    // A step between a screen's buttons: the D-pad pressed or the left
    // stick pushed past half way that way, since the last reading.
    bool upPressed = false, downPressed = false, leftPressed = false, rightPressed = false;
};

class Gamepads {
public:
    static constexpr float kStickDeadZone = 0.12f;
    static constexpr float kTriggerDeadZone = 0.05f;

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens pads plugged in since the last call, lets go of unplugged ones, reads them all.
    PadReading read();
    int count() const { return static_cast<int>(pads_.size()); }

    // A stick's or trigger's raw value as a share, past the dead zone rescaled to reach 1.
    static float shaped(float share, float deadZone);
    // The stick counts as pushed one way past this share, and as let go below the lower one.
    static constexpr float kStickStep = 0.5f;
    static constexpr float kStickRest = 0.3f;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::int32_t instance = -1;
        bool a = false, b = false, start = false; // last reading, for the edges
        bool up = false, down = false, left = false, right = false;
    };
    void refresh();

    bool started_ = false;
    std::vector<Pad> pads_;
};

} // namespace platform
