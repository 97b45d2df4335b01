#include "vehicle/SteeringFeel.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

float lockShare(const SteeringFeel& feel, float speed) {
    const float over = std::abs(speed) - feel.fullLockUpTo;
    if (!(over > 0.0f)) return 1.0f;
    // 1 / (1 + k * over) falls smoothly and reaches 1/3 at thirdLockAt.
    const float k = 2.0f / std::max(feel.thirdLockAt - feel.fullLockUpTo, 1e-3f);
    return 1.0f / (1.0f + k * over);
}

float DigitalSteering::follow(float target, float dt) {
    target = std::clamp(target, -1.0f, 1.0f);
    float time = std::max(dt, 0.0f);
    const float turnRate = 1.0f / std::max(feel_.turnInSeconds, 1e-3f);
    const float returnRate = 1.0f / std::max(feel_.returnSeconds, 1e-3f);
    // Toward the centre (also on the way through it to the other side) at the
    // return rate, away from it at the turn-in rate.
    if (steer_ != 0.0f &&
        (target == 0.0f || std::signbit(target) != std::signbit(steer_) || std::abs(target) < std::abs(steer_))) {
        const float stop = std::signbit(target) != std::signbit(steer_) ? 0.0f : target;
        const float gap = std::abs(steer_ - stop);
        const float step = returnRate * time;
        if (step < gap) {
            steer_ += std::copysign(step, stop - steer_);
            return steer_;
        }
        time -= gap / returnRate;
        steer_ = stop;
    }
    const float gap = target - steer_;
    steer_ += std::copysign(std::min(std::abs(gap), turnRate * time), gap);
    return steer_;
}

} // namespace vehicle
