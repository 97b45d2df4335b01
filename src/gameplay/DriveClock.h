#pragma once
// The attempt's clock: the game time the player drove. It starts on the first
// frame on which the player can drive (the vehicle free, the controls up, the
// game running) and presses GAS, reverse or steering, not with the scene: the
// hint and the moments before moving are not driving. It runs while the
// player can drive (a pause or a panel that holds the car stops it) and stops
// for good when the try is decided, at the finish's (or the crash's) freeze;
// the release three seconds later is not more driving. The HUD, the complete
// panel and the best times read this one clock.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sleepers.h"

#include <cstdint>
#include <string_view>

namespace vehicle {
class VehicleController;
}

namespace gameplay {

class Attempt;

class DriveClock : public engine::BehaviourOf<DriveClock> {
public:
    static constexpr std::string_view kTypeName = "DriveClock";

    engine::Ref<const Attempt> attempt;             // the try it times
    engine::Ref<const engine::GameObject> controls; // the driving controls: driving is possible while they are up

    // After every update: the frame's input has reached the vehicle.
    void lateUpdate() override;

    float seconds() const { return seconds_; }
    // Whole milliseconds, as best times are stored.
    std::int32_t milliseconds() const;
    bool started() const { return started_; }
    bool stopped() const { return stopped_; }
    // The driven vehicle, once the level has placed it.
    const vehicle::VehicleController* car() const { return car_.get(); }
    // `sleeper` is enabled when the clock stops.
    void wakeWhenStopped(engine::Behaviour& sleeper) { stopWakes_.add(sleeper); }

private:
    engine::Ref<vehicle::VehicleController> car_; // looked up until the level has placed it
    float seconds_ = 0.0f;
    bool started_ = false;
    bool stopped_ = false;
    engine::Sleepers stopWakes_;
};

} // namespace gameplay
