#pragma once
// The device's accelerometer through SDL's sensor API (in a browser, which SDL
// has no sensor driver for: the page's device-motion events), and the
// display's rotation that says how its axes meet the screen.
#include "platform/TiltSteering.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

struct _SDL_Sensor;
struct SDL_Window;

namespace platform {

class Window;

class TiltSensor {
public:
    // Opens the first accelerometer, if there is one. It is kept from also
    // showing up as a joystick.
    TiltSensor();
    ~TiltSensor();
    TiltSensor(const TiltSensor&) = delete;
    TiltSensor& operator=(const TiltSensor&) = delete;

    // In a browser: once the page has had a device-motion reading.
    bool available() const;

    // The latest reading, low-passed so a bump in the road does not steer;
    // nothing without a sensor. SDL refreshes it when events are pumped.
    std::optional<glm::vec3> gravity();

    // The rotation of the display the window is on (Landscape when SDL cannot tell).
    static DisplayRotation displayRotation(SDL_Window* window);

private:
    _SDL_Sensor* sensor_ = nullptr; // owned
    bool sensorStarted_ = false;
    std::optional<glm::vec3> filtered_;
    std::uint64_t lastTimestamp_ = 0;
};

DisplayRotation displayRotation(const Window& window);

} // namespace platform
