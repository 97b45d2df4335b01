#include "gameplay/PanelHold.h"

#include "engine/EnableWhenActive.h"
#include "engine/Runtime.h"
#include "gameplay/Attempt.h"
#include "physics/RigidBody.h"
#include "vehicle/VehicleController.h"

#include <algorithm>

namespace gameplay {

void PanelHold::start() {
    for (const auto& p : panels)
        if (engine::GameObject* panel = p.get()) engine::EnableWhenActive::add(*panel, *this);
}

void PanelHold::lateUpdate() {
    // std::any_of on iterators: the web build's library has no ranges algorithms.
    const bool open =
        std::any_of(panels.begin(), panels.end(), [](const auto& p) { return p && p->activeInHierarchy(); });
    const Attempt* tried = attempt.get();
    const bool driving = !tried || !tried->decided();
    if (holding_ && !driving) {
        holding_ = false; // the outcome's freeze holds the car now, and releases it
        return;
    }
    if (open == holding_ || (open && !driving)) {
        if (!open) enabled = false; // holding nothing: nothing to do until a panel shows
        return;
    }
    if (!car_) car_.reset(runtime().findObjectOfType<vehicle::VehicleController>());
    physics::RigidBody* body = car_ ? car_->body() : nullptr;
    if (!body) return;
    if (open) {
        if (body->isKinematic) return; // held by something else already
        body->setKinematic(true);
        holding_ = true;
    } else {
        body->setKinematic(false); // the switch leaves the body at rest
        holding_ = false;
    }
}

} // namespace gameplay
