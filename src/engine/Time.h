#pragma once
// Frame time. Real time advances by the fixed frame step; game time by that
// times the time scale. Physics steps at a fixed step of game time.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr double kFrameStep = 1.0 / 60.0; // real seconds per frame
    static constexpr float kFixedStep = 0.02f;       // game seconds per physics step

    float timeScale = 1.0f;
    float deltaTime = 0.0f;         // game seconds of the current frame
    float unscaledDeltaTime = 0.0f; // real seconds of the current frame
    double time = 0.0;              // game seconds since start
    double realTime = 0.0;          // real seconds since start
    std::uint64_t frameCount = 0;
};

} // namespace engine
