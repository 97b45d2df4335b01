#pragma once
// The attempt's clock: the game time the drive took. It runs while the
// driven vehicle moves freely and stops for good when the finish (or a
// crash) first freezes it; the release three seconds later is not more
// driving. The HUD, the complete panel and the best times read this one clock.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string_view>

namespace vehicle {
class VehicleController;
}

namespace gameplay {

class DriveClock : public engine::BehaviourOf<DriveClock> {
public:
    static constexpr std::string_view kTypeName = "DriveClock";

    void update() override;

    float seconds() const { return seconds_; }
    // Whole milliseconds, as best times are stored.
    std::int32_t milliseconds() const;
    bool started() const { return seconds_ > 0.0f; }
    bool stopped() const { return stopped_; }
    // The driven vehicle, once the level has placed it.
    const vehicle::VehicleController* car() const { return car_.get(); }

private:
    engine::Ref<vehicle::VehicleController> car_; // looked up until the level has placed it
    float seconds_ = 0.0f;
    bool stopped_ = false;
};

} // namespace gameplay
