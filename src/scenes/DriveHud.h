#pragma once
// The HUD while driving: the attempt's time and the speed in km/h, shown
// only while the player drives (not before the vehicle is placed, nor under
// the pause, the crash or the finish). Each text is written only when the
// value it shows changes: a tenth of a second, a whole km/h.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "gameplay/DriveClock.h"

#include <cstdint>
#include <string_view>

namespace scenes {

class DriveHud : public engine::BehaviourOf<DriveHud> {
public:
    static constexpr std::string_view kTypeName = "DriveHud";
    engine::Ref<gameplay::DriveClock> clock;
    engine::Ref<engine::GameObject> vehicleControls; // on while the player may drive
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Text> speed;
    void update() override;

    static int kilometresPerHour(float metresPerSecond);

private:
    void show(bool on);
    std::int32_t shownTenths_ = -1;
    int shownSpeed_ = -1;
    bool shown_ = false; // the texts are built hidden
};

} // namespace scenes
