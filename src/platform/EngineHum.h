#pragma once
// A continuous engine note: a firing tone with its harmonics and a little
// rumble, at whatever frequency the caller asks for each sample. Keeps its
// phase, so the pitch may glide without clicks.
#include <cstdint>

namespace platform {

class EngineHum {
public:
    explicit EngineHum(int sampleRate);

    // One sample, about -1..1, at `frequency` Hz (the firing rate).
    float next(float frequency);

private:
    float rate_;
    double phase_ = 0.0; // in cycles of half the firing rate, kept in [0, 1)
    std::uint32_t noise_ = 0x9e3779b9u;
    float rumble_ = 0.0f; // low-passed noise
};

} // namespace platform
