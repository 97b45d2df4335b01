#include "platform/EngineHum.h"

#include <cmath>
#include <numbers>

namespace platform {

EngineHum::EngineHum(int sampleRate) : rate_(static_cast<float>(sampleRate)) {}

float EngineHum::next(float frequency) {
    // The phase runs at half the firing rate so the uneven firing of real
    // engines (a sub-harmonic) stays continuous too.
    phase_ += 0.5 * static_cast<double>(frequency) / static_cast<double>(rate_);
    phase_ -= std::floor(phase_);
    const float half = static_cast<float>(phase_ * 2.0 * std::numbers::pi);
    const float fire = 2.0f * half;

    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    const float white = static_cast<float>(noise_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    rumble_ += 0.05f * (white - rumble_);

    const float tone = std::sin(fire) + 0.55f * std::sin(2.0f * fire + 0.4f) + 0.3f * std::sin(3.0f * fire + 1.1f) +
                       0.25f * std::sin(half);
    return (tone + 2.0f * rumble_) / 2.3f;
}

} // namespace platform
