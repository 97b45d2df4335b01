#include "gameplay/DriveClock.h"

#include "engine/Runtime.h"
#include "physics/RigidBody.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace gameplay {

std::int32_t DriveClock::milliseconds() const { return static_cast<std::int32_t>(std::lround(seconds_ * 1000.0f)); }

void DriveClock::update() {
    if (stopped_) return;
    if (!car_) car_.reset(runtime().findObjectOfType<vehicle::VehicleController>());
    const vehicle::VehicleController* car = car_.get();
    const physics::RigidBody* body = car ? car->body() : nullptr;
    if (!body) return;
    if (!body->isKinematic)
        seconds_ += runtime().time().deltaTime;
    else if (seconds_ > 0.0f)
        stopped_ = true;
}

} // namespace gameplay
