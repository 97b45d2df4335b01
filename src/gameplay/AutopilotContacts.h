#pragma once
// What the vehicle the autopilot drives has touched: collisions with objects
// tagged "barrier", and entries into a finish zone. The autopilot adds it to
// the placed vehicle; it only listens and changes nothing.
#include "engine/Behaviour.h"

#include <string_view>

namespace gameplay {

class AutopilotContacts : public engine::BehaviourOf<AutopilotContacts> {
public:
    static constexpr std::string_view kTypeName = "AutopilotContacts";

    void onCollisionEnter(engine::GameObject& other) override;
    void onTriggerEnter(engine::GameObject& other) override;

    int barrierTouches() const { return barrierTouches_; }
    bool enteredFinishZone() const { return enteredFinishZone_; }

private:
    int barrierTouches_ = 0;
    bool enteredFinishZone_ = false;
};

} // namespace gameplay
