/*
 * Records the vehicle's contacts for Autopilot to poll: barrier touches are counted, while the
 * finish flag stays set after leaving the zone.
 */
#include "gameplay/AutopilotContacts.h"

#include "core/Tags.h"
#include "engine/GameObject.h"

namespace gameplay {

void AutopilotContacts::onCollisionEnter(engine::GameObject& other) {
    if (other.compareTag(core::tags::kBarrier)) ++barrierTouches_;
}

void AutopilotContacts::onTriggerEnter(engine::GameObject& other) {
    if (other.name() == "FinishZone") enteredFinishZone_ = true;
}

} // namespace gameplay
