#include "platform/TiltSensor.h"

#include "platform/Window.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kSmoothingSeconds = 0.08f;
constexpr float kAssumedReadingSeconds = 1.0f / 60.0f; // when SDL has no timestamps

#if defined(__EMSCRIPTEN__)
// The page's latest device-motion reading with gravity (m/s², the device's
// axes as on Android: x right, y up, z out of the screen); false before one.
// The page asks for permission where the browser wants it (web/index.html).
EM_JS(int, browserMotion, (float* x, float* y, float* z), {
    var g = Module["motion"];
    if (!g) return 0;
    HEAPF32[x >> 2] = g.x;
    HEAPF32[y >> 2] = g.y;
    HEAPF32[z >> 2] = g.z;
    return 1;
});
#endif

bool readSensor(_SDL_Sensor* sensor, Uint64& timestamp, float data[3]) {
#if defined(__EMSCRIPTEN__)
    (void)sensor;
    timestamp = 0;
    return browserMotion(&data[0], &data[1], &data[2]) != 0;
#else
    return sensor && SDL_SensorGetDataWithTimestamp(sensor, &timestamp, data, 3) == 0;
#endif
}

} // namespace

bool TiltSensor::available() const {
#if defined(__EMSCRIPTEN__)
    float data[3];
    return browserMotion(&data[0], &data[1], &data[2]) != 0;
#else
    return sensor_ != nullptr;
#endif
}

TiltSensor::TiltSensor() {
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    sensorStarted_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) break;
    }
}

TiltSensor::~TiltSensor() {
    if (sensor_) SDL_SensorClose(sensor_);
    if (sensorStarted_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

std::optional<glm::vec3> TiltSensor::gravity() {
    if (!available()) return std::nullopt;
    float data[3] = {0.0f, 0.0f, 0.0f};
    Uint64 timestamp = 0;
    if (!readSensor(sensor_, timestamp, data)) return filtered_;
    const glm::vec3 reading{data[0], data[1], data[2]};
    if (!filtered_) {
        filtered_ = reading;
    } else if (timestamp == 0 || timestamp != lastTimestamp_) {
        // Filtered over time, not per call, so the frame rate does not change the feel.
        const float seconds = timestamp == 0 || lastTimestamp_ == 0
                                  ? kAssumedReadingSeconds
                                  : std::min(0.1f, static_cast<float>(timestamp - lastTimestamp_) * 1e-6f);
        const float follow = 1.0f - std::exp(-seconds / kSmoothingSeconds);
        *filtered_ += follow * (reading - *filtered_);
    }
    lastTimestamp_ = timestamp;
    return filtered_;
}

DisplayRotation TiltSensor::displayRotation(SDL_Window* window) {
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    switch (SDL_GetDisplayOrientation(display)) {
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DisplayRotation::LandscapeFlipped;
    case SDL_ORIENTATION_PORTRAIT: return DisplayRotation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DisplayRotation::PortraitFlipped;
    default: return DisplayRotation::Landscape;
    }
}

DisplayRotation displayRotation(const Window& window) { return TiltSensor::displayRotation(window.handle()); }

} // namespace platform
