/*
 * Adds up the frame times during which the vehicle can be driven. Each frame lateUpdate() first
 * looks for a verdict from the attempt, then for a drivable vehicle, and only then counts.
 * GameManager reads the stopped clock to record a best time.
 */
#include "gameplay/DriveClock.h"

#include "engine/RoundNonNegative.h"
#include "engine/Runtime.h"
#include "gameplay/Attempt.h"
#include "physics/RigidBody.h"
#include "vehicle/VehicleController.h"

#include <fmt/format.h>
#include <cmath>

namespace gameplay {

std::int32_t DriveClock::milliseconds() const {
    // 1.5 s gives 1500.
    return static_cast<std::int32_t>(engine::roundNonNegative(seconds_ * 1000.0f));
}

void DriveClock::lateUpdate() {
    if (stopped_) return;
    // Tested before any time is added, so the deciding frame is not counted.
    if (const Attempt* tried = attempt.get(); tried && tried->decided()) {
        stopped_ = true;
        stopWakes_.wake();
        if (const engine::Trace& trace = runtime().trace(); trace.enabled())
            trace.emit(fmt::format("drive clock stop {:.2f}", seconds_));
        return;
    }
    // Repeated each frame until a vehicle turns up; without one canDrive is false, which keeps car
    // non-null below.
    if (!car_) car_.reset(runtime().findObjectOfType<vehicle::VehicleController>());
    const vehicle::VehicleController* car = car_.get();
    const physics::RigidBody* body = car ? car->body() : nullptr;
    const float dt = runtime().time().deltaTime;
    const bool canDrive = body && !body->isKinematic && controls && controls->activeInHierarchy() && dt > 0.0f;
    if (!canDrive) return;
    // The frame that first presses counts from the next: its input moves the
    // car in the next frame's physics step.
    if (started_) {
        seconds_ += dt;
    } else if (car->throttle() != 0.0f || car->steer() != 0.0f) {
        started_ = true;
        runtime().trace().emit("drive clock start");
    }
}

} // namespace gameplay
