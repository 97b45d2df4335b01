#pragma once
// A panel over the road holds the car: while one of its panels (a reward
// offer or a claim) is open during the drive, the driven vehicle stands where
// it is, frozen as the finish and crash freezes hold it; when the last one
// closes it is released with its speed zeroed. Game time, delayed calls and
// the ads go on meanwhile. Once the try is decided the finish or the crash
// owns the freeze, and the hold lets go of it. Holding nothing with every
// panel closed, it sleeps (disabled) until one of them shows.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string_view>
#include <vector>

namespace vehicle {
class VehicleController;
}

namespace gameplay {

class Attempt;

class PanelHold : public engine::BehaviourOf<PanelHold> {
public:
    static constexpr std::string_view kTypeName = "PanelHold";

    std::vector<engine::Ref<engine::GameObject>> panels; // set before it starts
    engine::Ref<const Attempt> attempt;

    void start() override;
    // After the frame's updates and delayed calls, before the next physics step.
    void lateUpdate() override;

    bool holding() const { return holding_; }

private:
    engine::Ref<vehicle::VehicleController> car_; // looked up until the level has placed it
    bool holding_ = false;
};

} // namespace gameplay
