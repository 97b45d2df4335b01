#pragma once
// Turns SDL's events into the engine's input for the next frame, and keeps
// the list of pointers (mouse and fingers) the view layer hit-tests with.
//
// Two coordinate systems, both in drawable pixels:
// - pointers(): origin top-left, y down, as the screen is drawn;
// - the engine's input (mouse position, touches, GUI events): origin
//   bottom-left, y up, as the engine's screen positions are; the "Mouse X" and
//   "Mouse Y" axes are 0.1 per pixel of movement, y up positive, and a touch's
//   delta is its movement since the last frame in the same system.
#include "engine/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace platform {

struct Pointer {
    std::int64_t id = 0;      // kMousePointer for the mouse's left button, else SDL's finger id
    glm::vec2 position{0.0f}; // drawable pixels, origin top-left
    glm::vec2 pressPosition{0.0f};
    bool pressedThisFrame = false;
    bool releasedThisFrame = false; // the pointer stays listed for this one frame
};

inline constexpr std::int64_t kMousePointer = -1;

// An arrow key as a step between a screen's buttons.
enum class Arrow { Up, Down, Left, Right };

struct PumpResult {
    bool quit = false;
    // Another window took the keyboard: the player is elsewhere for a moment,
    // as a phone's notification shade would have it, not in the background.
    bool focusLost = false;
    bool focusGained = false;
    // The phone's background and back: the window minimised and restored, the
    // page hidden and shown, the application sent away and brought back.
    bool toBackground = false;
    bool toForeground = false;
    bool resized = false;
    // The desktop's way back (Escape) and main key (Enter) went down this frame.
    int backPresses = 0;
    int mainPresses = 0;
    int events = 0; // of any kind: the player may have done something
    // The arrow keys went down (or repeated, held) this frame, in order.
    std::vector<Arrow> arrows;
    // F11 or Alt+Enter: fullscreen on or off.
    int fullscreenToggles = 0;
};

struct EventPumpOptions {
    // The held left mouse button also appears as a touch (fingerId 0 when no
    // finger is down), for running a touch platform's game in a window.
    bool mouseActsAsTouch = false;
};

class EventPump {
public:
    explicit EventPump(EventPumpOptions options = {});

    void setMouseActsAsTouch(bool on) { options_.mouseActsAsTouch = on; }

    // Polls every pending event. pixelScale: drawable size / window size.
    PumpResult pump(engine::Input& input, glm::vec2 pixelScale);

    const std::vector<Pointer>& pointers() const { return pointers_; }

private:
    struct Contact {
        std::int64_t id = 0;
        int fingerId = 0;         // the engine's: smallest free number
        bool touch = false;       // reported in the engine's touches
        glm::vec2 position{0.0f}; // top-left drawable pixels
        glm::vec2 pressPosition{0.0f};
        glm::vec2 reported{0.0f}; // position in the touches of the last frame
        bool pressed = false;     // this frame
        bool released = false;    // this frame, or earlier while `gone`
        bool gone = false;        // released earlier; only its Ended touch is left
        bool endReported = false;
    };
    struct PendingGui {
        engine::GuiEventType type;
        glm::vec2 position; // top-left drawable pixels
    };

    void beginFrame();
    void handle(const SDL_Event& event, engine::Input& input, glm::vec2 pixelScale, PumpResult& result);
    void press(std::int64_t id, glm::vec2 position, bool touch);
    void move(std::int64_t id, glm::vec2 position);
    void release(std::int64_t id, glm::vec2 position);
    void releaseEverything(engine::Input& input);
    void finishFrame(engine::Input& input, glm::vec2 pixelScale);
    Contact* find(std::int64_t id);
    int freeFingerId() const;
    glm::vec2 drawableSize(std::uint32_t windowId, glm::vec2 pixelScale);

    EventPumpOptions options_;
    std::vector<Contact> contacts_;
    std::vector<Pointer> pointers_;
    std::vector<PendingGui> gui_;
    std::optional<std::int64_t> primary_; // the contact the GUI events follow
    bool primaryMoved_ = false;
    glm::vec2 mouse_{0.0f};       // top-left drawable pixels
    glm::vec2 mouseMotion_{0.0f}; // this frame, top-left drawable pixels
    std::uint32_t windowId_ = 0;  // the window events came from last
};

} // namespace platform
